// Collision queries over the current engine's PhysicsWorld, by layer mask. Casts leave out the
// ignore-raycast layer by default, overlap tests take every layer; all skip triggers by default.
//
// Poses: queries read the poses the world synced last, at the latest fixed step (or when the
// collider was enabled). A query from FixedUpdate thus sees the scene as the previous step left
// it; a caller that moved objects since and needs their new poses calls SyncTransforms() first.
// Colliders that are disabled, destroyed or on inactive objects are never reported.
//
// Contact: two volumes overlap when they interpenetrate by more than kContactSkin; closer than
// that they only touch. Overlap queries and triggers report overlaps. A box sweep skips every
// collider that overlaps its start pose (the caster's own collider, an enclosing volume); one
// that only touches the start is reported at distance 0 if the motion goes into it and not at
// all if the motion slides along it (a tile's neighbours on the grid). A ray skips the volumes
// its origin lies deeper than kContactSkin inside.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsQuery.h"

namespace Brisela::Platform {

class Collider;

class Physics {
public:
    Physics() = delete;

    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr uint32_t kAllLayers = ~0u;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kContactSkin = 0.002f;  // world units

    // The nearest collider a ray meets within maxDistance; false (and `hit` untouched) if none.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                        const Collider* ignore = nullptr);
    // Every collider the ray meets, nearest first (ties by creation order).
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
        const Collider* ignore = nullptr);

    // An oriented box moved from `center` along `direction`: the nearest collider it meets.
    // Without maxDistance the sweep has no limit.
    static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                        const glm::vec3& direction, RaycastHit& hit,
                        const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                        const Collider* ignore = nullptr);
    // Every collider the moving box meets, nearest first (ties by creation order).
    static std::vector<RaycastHit> BoxCastAll(
        const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
        const glm::quat& orientation = glm::quat(1, 0, 0, 0), float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
        const Collider* ignore = nullptr);

    // Colliders overlapping the volume, in creation order.
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
        const Collider* ignore = nullptr);
    static std::vector<Collider*> OverlapBox(
        const glm::vec3& center, const glm::vec3& halfExtents,
        const glm::quat& orientation = glm::quat(1, 0, 0, 0), uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
        const Collider* ignore = nullptr);

    // Reads every registered collider's pose from the scene now instead of at the next step.
    static void SyncTransforms();
};

}  // namespace Brisela::Platform
