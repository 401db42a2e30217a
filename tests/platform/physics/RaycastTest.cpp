// Rays: every kind of volume, nearest first, skipping the volumes the ray starts in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace Brisela::Testing {
namespace {
using Platform::Physics;
using Platform::RaycastHit;

// Slack for hit distances and points, tied to the skin so that it follows if the skin changes.
constexpr float kTolerance = 2 * Physics::kContactSkin;

class PhysicsRaycast : public PhysicsFixture {};

TEST_F(PhysicsRaycast, MeetsBoxesSpheresAndCapsulesNearestFirst) {
    // The targets are created farthest first, so a result in creation order would fail the
    // nearest-first check below.
    Place<Platform::CapsuleCollider>("Capsule", {9, 0, 0}, [](Platform::CapsuleCollider& c) {
        c.radius = 0.5f;
        c.height = 3;
    });
    Sphere("Sphere", {6, 0.3f, 0}, 0.5f);
    Box("Box", {3, 0, 0});
    Box("Room", {0, 0, 0}, {4, 4, 4});  // the ray starts inside it
    Box("Behind", {-10, 0, 0});

    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Box", "Sphere", "Capsule"}));
    // The centre lies 0.3 above the ray, so half the chord is sqrt(0.25 - 0.09) = 0.4 and the ray
    // enters at 6 - 0.4 = 5.6.
    const float sphereEntry = 6 - std::sqrt(0.5f * 0.5f - 0.3f * 0.3f);
    const float distances[] = {2.5f, sphereEntry, 8.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(hits[i].collider->name());
        EXPECT_NEAR(hits[i].distance, distances[i], kTolerance);
        EXPECT_NEAR(hits[i].point.x, distances[i], kTolerance);
        // The bound allows for the off-centre sphere, whose normal has x = -0.4 / 0.5 = -0.8; the
        // other two are struck head on.
        EXPECT_LT(hits[i].normal.x, -0.7f);  // facing back along the ray
    }

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Box");
    // A reach of 6 keeps the sphere at 5.6 and cuts off the capsule at 8.5.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 6)),
              (std::vector<std::string>{"Box", "Sphere"}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 2.4f));
    // A direction of zero length counts as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(PhysicsRaycast, ARayStartingInsideAVolumeSkipsIt) {
    Box("Box", {0, 0, 0});
    Sphere("Ball", {5, 0, 0}, 1);
    Place<Platform::CapsuleCollider>("Pill", {10, 0, 0}, [](Platform::CapsuleCollider&) {});
    struct Case {
        glm::vec3 origin;
        std::vector<std::string> names;
    };
    // Origins lie both at the centres and well off them. From (4.5, 0.5, 0) the ball's centre is
    // about 0.71 away, within its radius of 1, so the ball is skipped and the pill beyond it is
    // still met.
    const Case cases[] = {
        {{0, 0, 0}, {"Ball", "Pill"}},
        {{0.45f, 0.3f, 0}, {"Ball", "Pill"}},
        {{5, 0, 0}, {"Pill"}},
        {{4.5f, 0.5f, 0}, {"Pill"}},
        {{10, 0.5f, 0}, {}},
        {{9.7f, -0.7f, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.origin.x << "," << c.origin.y);
        EXPECT_EQ(Names(Physics::RaycastAll(c.origin, {1, 0, 0})), c.names);
    }
}

TEST_F(PhysicsRaycast, ARayFromASurfaceIntoTheVolumeMeetsItAtOnce) {
    Box("Tile", {0, 0, 0}, {1, 0.2f, 1});
    RaycastHit hit;
    // The ray starts exactly on the upper face, at y = 0.1. Heading in, it hits at distance 0;
    // heading out, it must miss, so direction decides for a start on the surface.
    ASSERT_TRUE(Physics::Raycast({0, 0.1f, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Tile");
    EXPECT_NEAR(hit.distance, 0, kTolerance);
    EXPECT_FALSE(Physics::Raycast({0, 0.1f, 0}, {0, 1, 0}, hit));
}

}  // namespace
}  // namespace Brisela::Testing
