// Base of the collision volumes: a trigger flag and a local centre offset. While it is enabled and
// its object active, a collider belongs to its engine's PhysicsWorld, which queries and trigger
// notices read; the world reads the collider's pose from the scene at every fixed step.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace Brisela::Platform {

class PhysicsWorld;
struct PhysicsBody;

class Collider : public Component {
    MT_TYPE(Collider, Component)

public:
    bool isTrigger = false;     // triggers report overlaps and are skipped by default queries
    glm::vec3 center{0, 0, 0};  // local offset of the volume from the object's origin

    // The volume in world space from the object's transform as it is now (queries read the pose
    // the world synced last, which may be older).
    virtual ColliderShape WorldShape() const = 0;

    // Whether the physics world holds this collider: enabled, object active, not destroyed.
    bool isRegistered() const { return _body != nullptr; }

    // Registration follows the lifecycle; final so that no subclass can skip it.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    void Reflect(FieldList& fields) override;

protected:
    // The shape's world centre and rotation, shared by every kind of volume.
    ColliderShape WorldPose(ColliderShape::Kind kind) const;

private:
    friend class PhysicsWorld;

    PhysicsBody* _body = nullptr;  // the world's record of this collider while registered
};

}  // namespace Brisela::Platform
