// Overlap queries: a volume overlaps another when they interpenetrate by more than the skin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace Brisela::Testing {
namespace {
using Platform::Physics;

class PhysicsOverlap : public PhysicsFixture {};

TEST_F(PhysicsOverlap, ASphereFindsTheVolumesItReachesIntoInCreationOrder) {
    Box("Box", {0, 0, 0});                 // faces at x = +-0.5
    Sphere("Ball", {3, 0, 0}, 0.5f);       // surface at x = 2.5
    Place<Platform::CapsuleCollider>("Pill", {0, 0, 3}, [](Platform::CapsuleCollider& c) {
        c.height = 4;
        c.direction = 0;                   // along X: caps end at x = +-2
    });
    struct Case {
        glm::vec3 center;
        float radius;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{1.5f, 0, 0}, 1.1f, {"Box", "Ball"}},
        {{1.5f, 0, 0}, 0.9f, {}},
        {{1.5f, 0, 0}, 1.0f, {}},  // touches both, overlaps neither
        {{0, 0, 1.5f}, 1.1f, {"Box", "Pill"}},
        {{2.0f, 0, 3.4f}, 0.1f, {}},  // inside a square end, outside the rounded one
        {{1.9f, 0, 3.0f}, 0.1f, {"Pill"}},
        {{0, 0, 0}, 0.1f, {"Box"}},  // wholly inside
        {{0, 0, 0}, 50, {"Box", "Ball", "Pill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.center.x << "," << c.center.y << ","
                                        << c.center.z << " radius " << c.radius);
        EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius)), c.names);
    }
}

TEST_F(PhysicsOverlap, AnOrientedBoxHonoursItsRotation) {
    Sphere("Ball", {1.2f, 0, 0}, 0.3f);
    const glm::vec3 half{1, 0.1f, 0.1f};
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, half)), std::vector<std::string>{"Ball"});
    auto turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, half, turned)), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brisela::Testing
