// The world-space geometry of one collider: what the physics world builds its shape from. Plain
// values, so that colliders and game code never see the collision library's types.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Brisela::Platform {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    glm::vec3 center{0, 0, 0};           // world
    glm::quat rotation{1, 0, 0, 0};      // world
    glm::vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere and capsule
    float halfHeight = 0;                // capsule: half the distance between the cap centres
    int axis = 1;                        // capsule: 0 = X, 1 = Y, 2 = Z (local)

    // Same geometry up to the pose: the physics world rebuilds a shape only when this changes.
    bool SameForm(const ColliderShape& other) const {
        return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius &&
               halfHeight == other.halfHeight && axis == other.axis;
    }
};

}  // namespace Brisela::Platform
