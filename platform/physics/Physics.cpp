// The query entry points: argument checks, the nearest-first order, and the current engine's
// world.
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Brisela::Platform {
namespace {
PhysicsWorld& World() { return Engine::Current().Module<PhysicsWorld>(); }

// A unit direction, or none for a zero or broken one.
bool Normalized(const glm::vec3& direction, glm::vec3& unit) {
    float length = glm::length(direction);
    // The negated comparison also rejects NaN. An infinite length must go too, since dividing by
    // it cannot give a unit vector.
    if (!(length > 0) || !std::isfinite(length)) return false;
    unit = direction / length;
    return true;
}

bool SequenceOrder(const Collider* a, const Collider* b) { return a->sequence() < b->sequence(); }

// The world returns hits in no promised order, and its body list is reshuffled when a removal
// moves the last body into the gap. The tie-break on sequence keeps equal distances, such as two
// resting neighbours both at 0, in the same order.
std::vector<RaycastHit> NearestFirst(std::vector<RaycastHit> hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return SequenceOrder(a.collider, b.collider);
    });
    return hits;
}

// Expects hits already sorted, because it takes the front one as the nearest.
bool First(const std::vector<RaycastHit>& hits, RaycastHit& hit) {
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                      const Collider* ignore) {
    return First(RaycastAll(origin, direction, maxDistance, layerMask, triggers, ignore), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers,
                                            const Collider* ignore) {
    glm::vec3 unit;
    // Negative and NaN distances end here. Infinity passes, and the world then cuts the ray to the
    // reach of its volumes.
    if (!Normalized(direction, unit) || !(maxDistance >= 0)) return {};
    return NearestFirst(World().CastRay(origin, unit, maxDistance, {layerMask, triggers, ignore}));
}

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                      const glm::vec3& direction, RaycastHit& hit, const glm::quat& orientation,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                      const Collider* ignore) {
    glm::vec3 unit;
    // Zero is a valid distance: the world sweeps one skin further than asked, so a touching volume
    // in the box's way is still found at distance 0.
    if (!Normalized(direction, unit) || !(maxDistance >= 0)) return false;
    // The final true lets the world stop once no remaining candidate can be nearer. It may still
    // return several hits, and they come in order of their bounding boxes' entry, not of the real
    // contact, so sorting is still needed.
    return First(NearestFirst(World().SweepBox(center, halfExtents, orientation, unit,
                                               maxDistance, {layerMask, triggers, ignore}, true)),
                 hit);
}

std::vector<RaycastHit> Physics::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction,
                                            const glm::quat& orientation, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers,
                                            const Collider* ignore) {
    glm::vec3 unit;
    if (!Normalized(direction, unit) || !(maxDistance >= 0)) return {};
    // Leaves nearestOnly at its default, so that the world tests all candidates instead of
    // stopping early.
    return NearestFirst(World().SweepBox(center, halfExtents, orientation, unit, maxDistance,
                                         {layerMask, triggers, ignore}));
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              uint32_t layerMask,
                                              QueryTriggerInteraction triggers,
                                              const Collider* ignore) {
    ColliderShape sphere;
    sphere.kind = ColliderShape::Kind::Sphere;
    sphere.center = center;
    // A negative radius counts by its size; passed on as it is, the world would raise it to 0 and
    // test a mere point.
    sphere.radius = std::abs(radius);
    auto found = World().Overlap(sphere, {layerMask, triggers, ignore});
    // The world lists bodies that hold the probe's centre ahead of those found by contact tests,
    // so creation order has to be restored here.
    std::sort(found.begin(), found.end(), SequenceOrder);
    return found;
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers,
                                           const Collider* ignore) {
    ColliderShape box;
    // The kind is left at its default, Box.
    box.center = center;
    box.rotation = orientation;
    // Without abs, a half extent of -1 would be raised to 0 and flatten the box along that axis.
    box.halfExtents = glm::abs(halfExtents);
    auto found = World().Overlap(box, {layerMask, triggers, ignore});
    std::sort(found.begin(), found.end(), SequenceOrder);
    return found;
}

// Refreshes poses, shapes and trigger flags only; new trigger overlaps are still worked out at the
// next fixed step.
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace Brisela::Platform
