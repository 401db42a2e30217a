// Collider registration with the engine's physics world, and the pose shared by all volumes.
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace Brisela::Platform {

void Collider::OnEnable() {
    Engine::Current().Module<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    // FindModule: leaving must not create a world that was never needed.
    if (!Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->Remove(*this);
}

void Collider::OnDestroy() {
    OnDisable();
}

ColliderShape Collider::WorldPose(ColliderShape::Kind kind) const {
    ColliderShape shape;
    shape.kind = kind;
    shape.center = transform()->TransformPoint(center);
    shape.rotation = transform()->rotation();
    return shape;
}

void Collider::Reflect(FieldList& fields) {
    Component::Reflect(fields);
    fields.Field("isTrigger", isTrigger);
    fields.Field("center", center);
}

}  // namespace Brisela::Platform
