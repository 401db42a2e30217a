// What every query admits: layers by mask (the ignore-raycast layer out of the default casts),
// triggers only when asked, the caller's own collider left out on request.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace Brisela::Testing {
namespace {
using Platform::Physics;
using Platform::QueryTriggerInteraction;
using Platform::RaycastHit;

class PhysicsQueryFilter : public PhysicsFixture {};

TEST_F(PhysicsQueryFilter, LayersAndTriggersDecideWhatEachQuerySees) {
    Platform::BoxCollider* target = Box("Target", {0, 3, 0});
    struct Case {
        int layer;
        bool trigger;
        std::optional<uint32_t> mask;  // none: each query's default
        QueryTriggerInteraction triggers;
        // Casts and overlaps are expected to agree except in the second row: the default cast mask
        // leaves out the ignore-raycast layer, while overlaps look at all layers by default.
        bool castSees, overlapSees;
    };
    const auto Ignore = QueryTriggerInteraction::Ignore;
    const auto Collide = QueryTriggerInteraction::Collide;
    // Mask and trigger mode must both admit a collider. The last row asks for triggers, but its
    // mask holds only layer 4 and the target is on layer 5, so nothing sees it. Layer 31 checks
    // the topmost bit of the mask.
    const Case cases[] = {
        {0, false, std::nullopt, Ignore, true, true},
        {Physics::kIgnoreRaycastLayer, false, std::nullopt, Ignore, false, true},
        {Physics::kIgnoreRaycastLayer, false, Physics::kAllLayers, Ignore, true, true},
        {5, false, 1u << 5, Ignore, true, true},
        {5, false, ~(1u << 5), Ignore, false, false},
        {31, false, 1u << 31, Ignore, true, true},
        {0, true, std::nullopt, Ignore, false, false},
        {0, true, std::nullopt, Collide, true, true},
        {5, true, 1u << 4, Collide, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " trigger " << c.trigger
                                        << " mask " << (c.mask ? *c.mask : 0) << " collide "
                                        << (c.triggers == Collide));
        // One target serves all rows, so its layer and trigger flag change while it is in the
        // world, and a step runs before the queries look at it.
        target->gameObject()->set_layer(c.layer);
        target->isTrigger = c.trigger;
        Step();
        RaycastHit hit;
        uint32_t castMask = c.mask.value_or(Physics::kDefaultRaycastLayers);
        uint32_t overlapMask = c.mask.value_or(Physics::kAllLayers);
        // The short call also leaves the trigger mode to its default, which ignores triggers. For
        // the trigger row with Collide the full call must hit while this one must miss, hence the
        // extra condition.
        if (!c.mask) {
            // The defaults must be what the table assumes.
            EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit),
                      c.castSees && c.triggers == Ignore);
        }
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit, Physics::kInfinity, castMask,
                                   c.triggers),
                  c.castSees);
        EXPECT_EQ(Physics::BoxCast({0, 0, 0}, {0.2f, 0.2f, 0.2f}, {0, 1, 0}, hit,
                                   glm::quat(1, 0, 0, 0), Physics::kInfinity, castMask,
                                   c.triggers),
                  c.castSees);
        // The sphere sits on the target, the only collider in the world, so the count can only be
        // one or zero.
        EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 1, overlapMask, c.triggers).size(),
                  c.overlapSees ? 1u : 0u);
        // Compared for Ignore rows alone, since the short form never asks for triggers and would
        // not match a Collide row's expectation.
        if (!c.mask && c.triggers == Ignore) {
            EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 1).size(), c.overlapSees ? 1u : 0u);
        }
    }
}

TEST_F(PhysicsQueryFilter, TheCallersOwnColliderIsLeftOutOnRequest) {
    Platform::BoxCollider* self = Box("Self", {0, 0, 0});
    // Spans x from 0.4 to 1.4, so it reaches 0.1 into the query box, which ends at 0.5.
    Box("Neighbour", {0.9f, 0, 0});
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f})),
              (std::vector<std::string>{"Self", "Neighbour"}));
    // The arguments before the last repeat what the short call assumes, so the only difference is
    // the collider to leave out: Self goes, Neighbour stays.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0),
                                        Physics::kAllLayers, QueryTriggerInteraction::Ignore,
                                        self)),
              std::vector<std::string>{"Neighbour"});
}

}  // namespace
}  // namespace Brisela::Testing
