// Box volume from the object's world pose and scale.
#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {

ColliderShape BoxCollider::WorldShape() const {
    ColliderShape shape = WorldPose(ColliderShape::Kind::Box);
    shape.halfExtents = 0.5f * glm::abs(size) * glm::abs(transform()->lossyScale());
    return shape;
}

void BoxCollider::Reflect(FieldList& fields) {
    Collider::Reflect(fields);
    fields.Field("size", size);
}

}  // namespace Brisela::Platform
