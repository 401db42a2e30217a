// Turns its object so that its forward (+Z) axis points at the weighted average position of its
// sources, keeping world up (+Y) up, blended with the object's own rotation by `weight`.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
};

// Runs in FramePhase::Animation right after the animators (after Update, routines and tweens,
// before LateUpdate), so LateUpdate code and the renderer see the aimed rotation.
// The blend starts from the rotation at rest: the object's local rotation as it was before the
// constraint first wrote it, or as other code last set it since. Weight 0 writes nothing.
// Nothing happens while `constraintActive` is false, while no source is usable (destroyed,
// weight 0 or less) or when the target lies on the object's position.
class LookAtConstraint : public Component {
    MT_TYPE(LookAtConstraint, Component)

public:
    bool constraintActive = true;
    float weight = 1.0f;  // 0..1, clamped when applied
    // The sources as parallel lists (reflection holds no lists of structs).
    std::vector<Ref<Transform>> sourceTransforms;
    std::vector<float> sourceWeights;

    int sourceCount() const { return static_cast<int>(sourceTransforms.size()); }
    // Out of range logs an error and reads an empty source.
    ConstraintSource GetSource(int index) const;
    // `index` == sourceCount() appends; further out logs an error and changes nothing.
    void SetSource(int index, const ConstraintSource& source);
    int AddSource(const ConstraintSource& source);  // returns its index
    void RemoveSource(int index);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(FieldList& fields) override;

private:
    friend class AnimationSystem;

    // One evaluation; called by the AnimationSystem.
    void Apply();
    bool InRange(int index, const char* what) const;

    glm::quat _restLocal{1, 0, 0, 0};
    glm::quat _writtenLocal{1, 0, 0, 0};
    bool _hasWritten = false;
    bool _reportedMismatch = false;
};

}  // namespace Brisela::Platform
