// Aiming an object at its weighted sources, and editing the source lists.
#include "platform/anim/LookAtConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Brisela::Platform {

namespace {
// q and -q are the same rotation, hence the absolute value. For unit quaternions the dot product
// is the cosine of half the angle between them, so rotations up to about 0.16 degrees apart count
// as equal.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}
}  // namespace

void LookAtConstraint::OnEnable() { Engine::Current().Module<AnimationSystem>().Add(*this); }

void LookAtConstraint::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(*this);
}

void LookAtConstraint::OnDestroy() { OnDisable(); }

bool LookAtConstraint::InRange(int index, const char* what) const {
    if (index >= 0 && index < sourceCount()) return true;
    LogError(std::string("LookAtConstraint on \"") + gameObject()->name() + "\": " + what +
                 " source " + std::to_string(index) + " of " + std::to_string(sourceCount()),
             gameObject());
    return false;
}

ConstraintSource LookAtConstraint::GetSource(int index) const {
    if (!InRange(index, "no")) return {};
    size_t i = static_cast<size_t>(index);
    // The two lists can differ in length, and a transform without a weight reads as weight 0, not
    // as the struct's default of 1.
    return {sourceTransforms[i], i < sourceWeights.size() ? sourceWeights[i] : 0.0f};
}

void LookAtConstraint::SetSource(int index, const ConstraintSource& source) {
    if (index == sourceCount()) {
        AddSource(source);
        return;
    }
    if (!InRange(index, "cannot set")) return;
    size_t i = static_cast<size_t>(index);
    // Only ever grows the list: with 3 transforms and 1 weight, setting source 2 makes 3 weights,
    // and source 1 gets 0.
    sourceWeights.resize(std::max(sourceWeights.size(), i + 1), 0.0f);
    sourceTransforms[i] = source.sourceTransform;
    sourceWeights[i] = source.weight;
}

int LookAtConstraint::AddSource(const ConstraintSource& source) {
    // Evens out the lists first, padding or cutting the weights, so that the new transform and its
    // weight land on the same index.
    sourceWeights.resize(sourceTransforms.size(), 0.0f);
    sourceTransforms.push_back(source.sourceTransform);
    sourceWeights.push_back(source.weight);
    return sourceCount() - 1;
}

void LookAtConstraint::RemoveSource(int index) {
    if (!InRange(index, "cannot remove")) return;
    size_t i = static_cast<size_t>(index);
    sourceTransforms.erase(sourceTransforms.begin() + index);
    if (i < sourceWeights.size()) sourceWeights.erase(sourceWeights.begin() + index);
}

void LookAtConstraint::Apply() {
    if (!constraintActive) return;
    const float blend = std::clamp(weight, 0.0f, 1.0f);
    // Written as a negation so that NaN stops here too.
    if (!(blend > 0)) return;

    const size_t count = std::min(sourceTransforms.size(), sourceWeights.size());
    // The flag limits this to one message per component, since Apply runs again and again.
    if (sourceTransforms.size() != sourceWeights.size() && !_reportedMismatch) {
        _reportedMismatch = true;
        LogError("LookAtConstraint on \"" + gameObject()->name() + "\": " +
                     std::to_string(sourceTransforms.size()) + " source transforms but " +
                     std::to_string(sourceWeights.size()) +
                     " source weights; the unpaired sources are ignored",
                 gameObject());
    }
    glm::vec3 sum{0, 0, 0};
    float total = 0;
    for (size_t i = 0; i < count; ++i) {
        Transform* source = sourceTransforms[i].get();
        float w = sourceWeights[i];
        if (!source || !(w > 0)) continue;
        sum += source->position() * w;
        total += w;
    }
    if (!(total > 0)) return;
    // Weights 1 and 3 at x = 0 and x = 4 give 12 / 4, so x = 3.
    const glm::vec3 target = sum / total;

    Transform* self = transform();
    if (glm::length(target - self->position()) < 1e-6f) return;
    // Another writer since the last frame moves the rest rotation.
    if (!_hasWritten || !SameRotation(self->localRotation(), _writtenLocal))
        _restLocal = self->localRotation();
    Transform* parent = self->parent();
    // The rest rotation is kept in local space, so it follows a turning parent.
    const glm::quat rest = parent ? parent->rotation() * _restLocal : _restLocal;

    self->LookAt(target, {0, 1, 0});
    // LookAt has already written the full aim. Blending from the rest rotation, not from last
    // frame's result, keeps a weight of 0.5 at halfway instead of creeping towards the target each
    // frame.
    if (blend < 1) self->SetRotation(glm::slerp(rest, self->rotation(), blend));
    // Read back after the last write, so that the next run can tell its own result from another
    // writer's.
    _writtenLocal = self->localRotation();
    _hasWritten = true;
}

void LookAtConstraint::Reflect(FieldList& fields) {
    Component::Reflect(fields);
    fields.Field("constraintActive", constraintActive);
    fields.Field("weight", weight);
    fields.Field("sourceTransforms", sourceTransforms);
    fields.Field("sourceWeights", sourceWeights);
}

}  // namespace Brisela::Platform
