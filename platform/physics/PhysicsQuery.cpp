// The filter every query applies to the colliders the collision world proposes.
#include "platform/physics/PhysicsQuery.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Brisela::Platform {

bool QueryFilter::Admits(const Collider& collider) const {
    if (&collider == ignore || !collider.isRegistered() || !collider.isActiveAndEnabled())
        return false;
    if (collider.isTrigger && triggers == QueryTriggerInteraction::Ignore) return false;
    int layer = collider.gameObject()->layer();
    return layer >= 0 && layer < 32 && (layerMask >> layer & 1u) != 0;
}

}  // namespace Brisela::Platform
