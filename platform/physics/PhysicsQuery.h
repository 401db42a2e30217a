// Values that queries take and give: a hit, the trigger choice and the filter every query applies.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace Brisela::Platform {

class Collider;

// Whether a query reports trigger colliders. Ignore is the default of every query: triggers mark
// zones, and the game's cover and tap tests are about solid pieces.
enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0, 0, 0};   // on the hit collider's surface, world
    glm::vec3 normal{0, 0, 0};  // surface normal there, facing the query
    float distance = 0;         // along the direction, from the query's origin or start pose
};

// Which registered colliders a query may report.
struct QueryFilter {
    uint32_t layerMask = ~0u;  // bit n admits colliders of objects on layer n
    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
    const Collider* ignore = nullptr;  // typically the caller's own collider

    bool Admits(const Collider& collider) const;
};

}  // namespace Brisela::Platform
