// The engine's collision world (collision detection only, no dynamics): every registered
// collider's volume at the pose synced last. Each fixed step it syncs the poses from the scene
// (FixedStep phase), finds the pairs overlapping a trigger and delivers their notices (Triggers
// phase). Game code queries through Physics; the collision library stays inside the .cpp.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/TriggerTracker.h"

namespace Brisela::Platform {

class Collider;

class PhysicsWorld final : public EngineModule {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Called by Collider on OnEnable and OnDisable/OnDestroy; adding reads the pose at once.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    size_t colliderCount() const;

    // Reads every registered collider's pose and volume from the scene.
    void SyncTransforms();

    // The queries behind Physics, unsorted; directions are unit vectors, maxDistance may be
    // infinite. Meaning of overlap, touch and start exclusion: see Physics.h. A nearest-only
    // sweep stops once nothing further can be nearer; its nearest hit is the full sweep's.
    std::vector<RaycastHit> SweepBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                     const glm::quat& rotation, const glm::vec3& direction,
                                     float maxDistance, const QueryFilter& filter,
                                     bool nearestOnly = false);
    std::vector<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance, const QueryFilter& filter);
    std::vector<Collider*> Overlap(const ColliderShape& volume, const QueryFilter& filter);

    // The pairs overlapping with a trigger among them, as of the last fixed step.
    const std::vector<TriggerPair>& triggerPairs() const { return _triggers.pairs(); }

private:
    struct Impl;

    void FixedStep();

    Engine& _engine;
    std::unique_ptr<Impl> _impl;
    TriggerTracker _triggers;
    int _fixedStepSystem = 0;
    int _triggerSystem = 0;
};

}  // namespace Brisela::Platform
