// Sphere volume: a sphere stays a sphere under non-uniform scale, so the largest axis wins.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {

ColliderShape SphereCollider::WorldShape() const {
    ColliderShape shape = WorldPose(ColliderShape::Kind::Sphere);
    glm::vec3 scale = glm::abs(transform()->lossyScale());
    shape.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

void SphereCollider::Reflect(FieldList& fields) {
    Collider::Reflect(fields);
    fields.Field("radius", radius);
}

}  // namespace Brisela::Platform
