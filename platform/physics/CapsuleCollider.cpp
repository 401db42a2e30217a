// Capsule volume from the object's world pose and scale.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {

ColliderShape CapsuleCollider::WorldShape() const {
    ColliderShape shape = WorldPose(ColliderShape::Kind::Capsule);
    glm::vec3 scale = glm::abs(transform()->lossyScale());
    // Keeps the index valid for scale, whatever direction holds.
    int axis = std::clamp(direction, 0, 2);
    // Modulo 3 picks the other two axes: for axis 1 they are 2 and 0.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    shape.axis = axis;
    shape.radius = std::abs(radius) * across;
    // At scale 1, height 2 and radius 0.5 give 1 - 0.5 = 0.5; height 0.8 gives -0.1, raised to 0.
    shape.halfHeight = std::max(0.0f, 0.5f * std::abs(height) * scale[axis] - shape.radius);
    return shape;
}

void CapsuleCollider::Reflect(FieldList& fields) {
    Collider::Reflect(fields);
    fields.Field("radius", radius);
    fields.Field("height", height);
    fields.Field("direction", direction);
}

}  // namespace Brisela::Platform
