// Box sweeps: nearest first, no limit by default, skipping what overlaps the start pose, and
// honouring the orientation of the box and of the colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace Brisela::Testing {
namespace {
using Platform::Physics;
using Platform::RaycastHit;

// Serves as the tolerance for distances and contact points in these tests, so they allow the
// queries to be off by up to the contact skin.
constexpr float kSkin = Physics::kContactSkin;
// One tile in two forms: the queries take half extents, while the Box helper takes full sizes. The
// two constants must change together.
const glm::vec3 kTileHalf{0.5f, 0.1f, 0.5f};
const glm::vec3 kTileSize{1, 0.2f, 1};

glm::quat AboutY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

class PhysicsBoxCast : public PhysicsFixture {};

TEST_F(PhysicsBoxCast, ReportsWhatTheSweepMeetsNearestFirstWithoutLimitByDefault) {
    // Far is made before Near, so a result in order of creation would not pass for one sorted by
    // distance.
    Box("Far", {0, 500, 0}, kTileSize);
    Box("Near", {0, 2, 0}, kTileSize);
    Box("Below", {0, -2, 0}, kTileSize);
    Box("Aside", {3, 0, 0});
    Box("Elsewhere", {3, 2, 3});
    struct Case {
        glm::vec3 direction;
        float maxDistance;
        std::vector<std::string> names;
        std::vector<float> distances;
    };
    // Distances are gaps between faces, not centres: Near's underside at 1.9 less the caster's top
    // at 0.1 is 1.8. A limit just above that still hits and 1.7 does not. A direction of length 7
    // gives the same distances as one of length 1, and a zero direction meets nothing.
    const Case cases[] = {
        {{0, 1, 0}, Physics::kInfinity, {"Near", "Far"}, {1.8f, 499.8f}},
        {{0, 7, 0}, Physics::kInfinity, {"Near", "Far"}, {1.8f, 499.8f}},  // not unit
        {{0, 1, 0}, 2.0f, {"Near"}, {1.8f}},
        {{0, 1, 0}, 1.8f + kSkin / 2, {"Near"}, {1.8f}},
        {{0, 1, 0}, 1.7f, {}, {}},
        {{0, -1, 0}, Physics::kInfinity, {"Below"}, {1.8f}},
        {{1, 0, 0}, Physics::kInfinity, {"Aside"}, {2.0f}},
        {{0, 0, 0}, Physics::kInfinity, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y
                                        << "," << c.direction.z << " max " << c.maxDistance);
        auto hits = Physics::BoxCastAll({0, 0, 0}, kTileHalf, c.direction, glm::quat(1, 0, 0, 0),
                                        c.maxDistance);
        EXPECT_EQ(Names(hits), c.names);
        // Bounded by both lengths, so a wrong number of hits shows up in the name check and does
        // not lead to a read past either list.
        for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i)
            EXPECT_NEAR(hits[i].distance, c.distances[i], kSkin);

        RaycastHit nearest;
        bool found = Physics::BoxCast({0, 0, 0}, kTileHalf, c.direction, nearest,
                                      glm::quat(1, 0, 0, 0), c.maxDistance);
        // The single query has to agree with the list: it succeeds when something is expected, and
        // then returns the same collider as the first entry.
        ASSERT_EQ(found, !c.names.empty());
        if (found) {
            EXPECT_EQ(nearest.collider, hits.front().collider);
        }
    }
}

TEST_F(PhysicsBoxCast, TheHitCarriesTheContactPointAndTheSurfaceNormal) {
    // Shifted by 0.2 so that the tile covers x from -0.3 to 0.7, and the part it shares with the
    // caster is not centred.
    Box("Near", {0.2f, 2, 0}, kTileSize);
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, kTileHalf, {0, 1, 0}, hit));
    // The contact lies on the tile's underside, 2 - 0.1. Two flat faces meet over a whole area, so
    // the x value can be checked against a range only.
    EXPECT_NEAR(hit.point.y, 1.9f, kSkin);
    EXPECT_GE(hit.point.x, -0.3f - kSkin);  // within the shared footprint x in [-0.3, 0.5]
    EXPECT_LE(hit.point.x, 0.5f + kSkin);
    EXPECT_NEAR(hit.normal.x, 0, 1e-3f);
    // The normal points out of the surface that was hit, against the upward sweep.
    EXPECT_NEAR(hit.normal.y, -1, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 0, 1e-3f);
}

// Tiles on a grid touch their neighbours; a tile resting on the caster touches its top.
TEST_F(PhysicsBoxCast, SkipsWhatOverlapsTheStartAndJudgesTouchingVolumesByTheDirection) {
    // Its pose is also the start pose of the sweeps, so it overlaps them fully and must be skipped
    // without being named as ignored.
    Platform::BoxCollider* self = Box("Self", {0, 0, 0}, kTileSize);
    Box("Enclosing", {0, 0, 0}, {20, 20, 20});
    // It covers z from -0.75 to -0.45 and so reaches 0.05 into the caster, whose edge is at -0.5.
    // It also extends to x = 1.2, so the sweep along +X would report it if the overlap at the
    // start did not rule it out.
    Box("Partial", {0.7f, 0.1f, -0.6f}, {1, 1, 0.3f});  // overlaps the start, lies ahead too
    // Its underside is at 0.1, exactly the caster's top. This is contact without overlap, which
    // counts as a hit at distance 0 when the sweep moves into it.
    Box("Resting", {0, 0.2f, 0}, kTileSize);
    Box("Above", {0, 2, 0}, kTileSize);
    Box("Side", {1, 0, 0}, kTileSize);
    Box("Corner", {1, 0, 1}, kTileSize);
    struct Case {
        glm::vec3 direction;
        std::vector<std::string> names;
        std::vector<float> distances;
    };
    // Upwards the caster pushes into Resting at once and meets Above after 1.8. Along +Z it slides
    // past Resting and Side and shares just an edge with Corner, so nothing is hit. Downwards it
    // moves away from Resting.
    const Case cases[] = {
        {{0, 1, 0}, {"Resting", "Above"}, {0, 1.8f}},
        {{1, 0, 0}, {"Side"}, {0}},  // slides along Resting and Corner, pushes into Side
        {{0, 0, 1}, {}, {}},
        {{0, -1, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y
                                        << "," << c.direction.z);
        auto hits = Physics::BoxCastAll(self->WorldShape().center, self->WorldShape().halfExtents,
                                        c.direction);
        EXPECT_EQ(Names(hits), c.names);
        for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i)
            EXPECT_NEAR(hits[i].distance, c.distances[i], kSkin);
    }
}

TEST_F(PhysicsBoxCast, TheOrientationOfTheBoxAndOfTheCollidersCounts) {
    // A thin bar along X swept up, past a post off to the side at x = 0.8.
    Box("Post", {0.8f, 3, 0}, {0.2f, 0.2f, 0.2f});
    // The bar reaches from -1 to 1 along X, so unturned it passes under the post at 0.7 to 0.9. At
    // 45 degrees its end is at about x = 0.7 but far off in z, at 90 it lies along Z, and at 180
    // it covers the same space as at 0.
    const glm::vec3 barHalf{1, 0.05f, 0.05f};
    struct QueryCase {
        float degrees;
        bool hits;
    };
    for (QueryCase c : {QueryCase{0, true}, {45, false}, {90, false}, {180, true}}) {
        SCOPED_TRACE(testing::Message() << "box turned " << c.degrees);
        RaycastHit hit;
        EXPECT_EQ(Physics::BoxCast({0, 0, 0}, barHalf, {0, 1, 0}, hit, AboutY(c.degrees)), c.hits);
    }

    // A small box swept up at x = 0.8 below a bar along X whose object is turned.
    Platform::BoxCollider* bar = Box("Bar", {0, 6, 0}, {2, 0.1f, 0.1f});
    for (QueryCase c : {QueryCase{0, true}, {45, false}, {90, false}, {180, true}}) {
        SCOPED_TRACE(testing::Message() << "bar turned " << c.degrees);
        bar->transform()->SetRotation(AboutY(c.degrees));
        // The query works on the physics side's copy of the pose, so the new rotation is handed
        // over first; otherwise the sweep could still meet the bar as it was turned before.
        Physics::SyncTransforms();
        auto names = Names(Physics::BoxCastAll({0.8f, 4, 0}, {0.05f, 0.05f, 0.05f}, {0, 1, 0}));
        EXPECT_EQ(names, c.hits ? std::vector<std::string>{"Bar"} : std::vector<std::string>{});
    }
}

TEST_F(PhysicsBoxCast, TheCallersColliderCanBeLeftOutOfAnySweep) {
    // The caster's box starts below its own collider, so only `ignore` keeps it out.
    Platform::BoxCollider* self = Box("Self", {0, 1, 0}, kTileSize);
    Box("Above", {0, 3, 0}, kTileSize);
    EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 0}, kTileHalf, {0, 1, 0})),
              (std::vector<std::string>{"Self", "Above"}));
    // The ignored collider is the last parameter, so the ones before it are written out. Leaving
    // Self out does not end the sweep there: it goes on and reports Above.
    EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 0}, kTileHalf, {0, 1, 0}, glm::quat(1, 0, 0, 0),
                                        Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                        Platform::QueryTriggerInteraction::Ignore, self)),
              std::vector<std::string>{"Above"});
}

}  // namespace
}  // namespace Brisela::Testing
