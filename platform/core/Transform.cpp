/*
 * Stores only local position, rotation and scale; world values are computed on each call by
 * walking up the parents, so a change to a parent shows at once in its children. World setters
 * convert into the parent's space and write the local fields. SetParent moves the owning pointer
 * from one list to another, then restores the world pose if asked, and reports a changed active
 * state last. Sibling order is simply the order of the owning list, either the parent's children
 * or the scene's roots.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Brisela::Platform {
namespace {

// Euler angles apply Z, then X, then Y, each about the fixed axes; degrees.
glm::quat FromEuler(const glm::vec3& d) {
    // The rightmost factor acts first, so the product lists the angles in reverse order.
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Brings an angle into 0 to 360, the top excluded: -90 becomes 270. A tiny negative such as
// -0.00001 would land at about 360, so values that close to the top snap to 0.
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 359.9999f) w = 0;
    return w + 0.0f;  // no -0 in printed state
}

glm::vec3 ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(q);  // m[column][row]
    // Rounding can push the element slightly past 1 or -1, where asin would return NaN.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With X near 90 or -90 degrees, Y and Z turn about the same line and only their
        // combination is known. Z is set to 0 and Y takes it all: (90, 30, 10) reads back as (90,
        // 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

}  // namespace

glm::vec3 Transform::localEulerAngles() const { return ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = FromEuler(degrees);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

// Scale applies first, then rotation, then translation, and the parent's matrix last. The
// recursion makes the cost grow with depth.
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1), _localScale);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

// Needs a nonzero scale on every axis up the chain, since a zero scale has no inverse.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    _localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * _localRotation : _localRotation;
}

// World rotation is parent times local, so the parent's inverse goes on the left to recover the
// local part.
void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    _localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

// Multiplying on the right turns about the object's own axes; normalizing stops rounding errors
// from building up over repeated calls.
void Transform::Rotate(const glm::vec3& eulerDegrees) {
    _localRotation = glm::normalize(_localRotation * FromEuler(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector parallel to the direction would make the cross product zero. With the default
    // up this happens when looking straight up or down, and +Z then takes its place.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = {0, 0, 1};
    // Columns right, up, forward with forward along +Z.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    // Already unit length, because dir and right are perpendicular unit vectors.
    glm::vec3 realUp = glm::cross(dir, right);
    SetRotation(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (newParent == parent()) return;
    // Children are owned by their parent, so a cycle would cut the group off from its scene.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        LogError("cannot parent an object under itself or its own child", self);
        return;
    }
    // A null scene marks a template object. It cannot become a root, because the code below
    // dereferences the scene, and a template's own root has no parent to leave.
    if (!self->scene() && (!self->parent() || !newParent)) {
        LogError("a template object can only move between parents of its template", self);
        return;
    }
    // Read before detaching, while the old parent chain still defines these values.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = self->activeInHierarchy();

    // From here this local pointer is the sole owner, so it must be handed on before the function
    // ends or the object is destroyed.
    std::unique_ptr<GameObject> owned = Engine::Current().Detach(self);
    if (newParent) {
        GameObject* p = newParent->gameObject();
        self->_parent = p;
        p->_children.push_back(std::move(owned));
        // Scenes follow the new parent (a template child stays a template).
        std::function<void(GameObject*)> setScene = [&](GameObject* o) {
            o->_scene = p->_scene;
            for (auto& c : o->_children) setScene(c.get());
        };
        setScene(self);
    } else {
        Engine::Current().AttachRoot(std::move(owned), *self->_scene);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. An
        // axis where the parent's scale is 0 keeps the world value, avoiding a division by zero.
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
        glm::vec3 local = worldScale;
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0) local[i] = worldScale[i] / parentScale[i];
        _localScale = local;
    }
    // Moving under an inactive parent, or out of one, can change the effective state. Reporting it
    // last lets listeners see the final hierarchy and pose.
    bool nowActive = self->activeInHierarchy();
    if (self->_scene && wasActive != nowActive)
        Engine::Current().OnActiveChanged(self, nowActive);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->transform();
}

Transform* Transform::Find(const std::string& relativePath) const {
    GameObject* found = gameObject()->FindChild(relativePath);
    return found ? found->transform() : nullptr;
}

Transform* Transform::root() const {
    GameObject* o = gameObject();
    while (o->parent()) o = o->parent();
    return o->transform();
}

namespace {
template <class V>
int IndexIn(const V& list, const GameObject* o) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return static_cast<int>(i);
    return -1;
}
// `to` is the position in the finished list: moving index 0 to 2 turns A, B, C into B, C, A. The
// item is moved out first, so erasing its emptied entry does not destroy the object. The list must
// not be empty.
template <class V>
void MoveTo(V& list, int from, int to) {
    to = std::clamp(to, 0, static_cast<int>(list.size()) - 1);
    auto item = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
}
}  // namespace

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    // The parent is checked first because a child has a scene too, but is not among that scene's
    // roots.
    if (self->parent()) return IndexIn(self->parent()->_children, self);
    if (self->scene()) return IndexIn(self->scene()->_roots, self);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    int from = GetSiblingIndex();
    if (self->parent()) MoveTo(self->parent()->_children, from, index);
    else if (self->scene()) MoveTo(self->scene()->_roots, from, index);
}

// Larger than any real list; MoveTo clamps it to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// The walk starts at this transform, so it counts as a child of itself. A null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// Writes through these slots reach the members directly, without the normalization in
// SetLocalRotation.
void Transform::Reflect(FieldList& fields) {
    fields.Field("localPosition", _localPosition);
    fields.Field("localRotation", _localRotation);
    fields.Field("localScale", _localScale);
}

}  // namespace Brisela::Platform
