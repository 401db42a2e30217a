// Colliders in the world: their volume from the object's world pose and scale, their presence
// following enabled and active, their pose synced at each fixed step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace Brisela::Testing {
namespace {
using Platform::BoxCollider;
using Platform::Collider;
using Platform::GameObject;
using Platform::Physics;
using Platform::RaycastHit;

// Whether a collider covers the point: a small probe sphere reaches into it.
bool Covered(const glm::vec3& point) { return !Physics::OverlapSphere(point, 0.02f).empty(); }

class ColliderVolume : public PhysicsFixture {};

TEST_F(ColliderVolume, FollowsTheObjectsWorldPoseAndScale) {
    struct Case {
        std::string what;
        std::function<void(GameObject&)> build;
        std::vector<glm::vec3> inside, outside;
    };
    // A quarter turn about Z takes +Y to -X, so a centre at (0, 2, 0) on a turned object must end
    // up at (-2, 0, 0) in the world.
    auto turnedZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // Inside and outside points stand a little to either side of an expected face, so each pair
    // pins that face to within about 0.1. The probe's own radius of 0.02 is small enough not to
    // blur that.
    const Case cases[] = {
        {"box scaled on X",
         [](GameObject& o) {
             // Only X is stretched: the face must lie between 0.9 and 1.1 on X, while the point at
             // y = 0.6 stays outside because the height is unscaled.
             o.transform()->SetLocalScale({2, 1, 1});
             o.AddComponent<BoxCollider>();
         },
         {{0.9f, 0, 0}, {-0.9f, 0.4f, 0}},
         {{1.1f, 0, 0}, {0, 0.6f, 0}}},
        {"box size, negative scale",
         [](GameObject& o) {
             // A mirrored axis must still give a positive extent: 3 * |-1| / 2 = 1.5, between the
             // points at 1.4 and 1.6 on either side. The thin Y size reaches 0.1, so y = 0.2 is
             // outside.
             o.transform()->SetLocalScale({-1, 1, 1});
             o.AddComponent<BoxCollider>()->size = {3, 0.2f, 1};
         },
         {{1.4f, 0, 0}, {-1.4f, 0, 0}},
         {{1.6f, 0, 0}, {0, 0.2f, 0}}},
        {"offset centre turns with the object",
         [&](GameObject& o) {
             o.transform()->SetRotation(turnedZ);
             o.AddComponent<BoxCollider>()->center = {0, 2, 0};
         },
         {{-2, 0, 0}},
         {{0, 2, 0}, {0, 0, 0}}},
        {"sphere takes the largest scale",
         [](GameObject& o) {
             // The scale of 3 is on Y, yet the points lie on X and Z. A sphere stays round, so its
             // radius grows to about 1.5 in every direction, not just along Y.
             o.transform()->SetLocalScale({1, 3, 1});
             o.AddComponent<Platform::SphereCollider>();
         },
         {{1.4f, 0, 0}, {0, 0, -1.4f}},
         {{1.6f, 0, 0}}},
        {"capsule along X",
         [](GameObject& o) {
             auto* c = o.AddComponent<Platform::CapsuleCollider>();
             // The height counts the rounded ends, so the capsule stops at x = 2 and not beyond.
             // With a radius of 0.5 the end's centre is at x = 1.5, and (1.9, 0.4, 0) is about
             // 0.57 away from it: inside a square end but outside the round one.
             c->height = 4;
             c->direction = 0;
         },
         {{1.9f, 0, 0}, {-1.9f, 0, 0}, {0, 0.45f, 0}},
         {{2.1f, 0, 0}, {0, 0.6f, 0}, {1.9f, 0.4f, 0}}},
        {"child of a scaled, moved parent",
         [&](GameObject& o) {
             GameObject* parent = Create("Parent");
             parent->transform()->SetPosition({10, 0, 0});
             parent->transform()->SetLocalScale({2, 2, 2});
             o.transform()->SetParent(parent->transform(), false);
             // Set after parenting, so it is measured in the parent's space: 10 + 2 * 1 = 12. The
             // doubled box then spans x from 11 to 13, and y from -1 to 1.
             o.transform()->SetLocalPosition({1, 0, 0});
             o.AddComponent<BoxCollider>();
         },
         {{12.9f, 0, 0}, {11.1f, 0.9f, 0}},
         {{13.1f, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* object = Create("Volume");
        c.build(*object);
        // Most rows add the collider to a live object and change its fields afterwards; the step
        // brings those late values into the pose that queries read.
        Step();
        for (const glm::vec3& p : c.inside)
            EXPECT_TRUE(Covered(p)) << p.x << "," << p.y << "," << p.z;
        for (const glm::vec3& p : c.outside)
            EXPECT_FALSE(Covered(p)) << p.x << "," << p.y << "," << p.z;
        // One row hangs the object under a parent, so clean-up climbs to the topmost object and
        // destroys the whole tree. It must happen at once, or this row's collider could cover the
        // next row's outside points.
        GameObject* root = object;
        while (root->parent()) root = root->parent();
        engine->DestroyImmediate(root);
    }
}

TEST_F(ColliderVolume, ACopyOfATemplateCarriesItsFieldsIntoTheWorld) {
    // Built directly rather than through the engine, so the test owns the template and its
    // collider never joins the world.
    auto templ = std::make_unique<GameObject>("Crate");
    auto* box = templ->AddComponent<BoxCollider>();
    box->size = {2, 1, 1};
    box->center = {0, 1, 0};
    box->isTrigger = true;
    auto& world = engine->Module<Platform::PhysicsWorld>();
    EXPECT_EQ(world.colliderCount(), 0u);  // templates take no part

    GameObject* copy = engine->Instantiate(*templ);
    // The copy moves after it was instantiated, so the queries below need the step to find it at x
    // = 5.
    copy->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(world.colliderCount(), 1u);
    // The box should span x from 4 to 6 and y from 0.5 to 1.5. The probe at (5.9, 1, 0) hits only
    // if both size and centre were copied: a box of width 1 would end at 5.5.
    auto found = Physics::OverlapSphere({5.9f, 1, 0}, 0.02f, Physics::kAllLayers,
                                        Platform::QueryTriggerInteraction::Collide);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), copy);
    EXPECT_TRUE(Physics::OverlapSphere({5.9f, 1, 0}, 0.02f).empty());  // a trigger
    // The raised centre leaves nothing at y = 0, even with triggers asked for; a copy that lost
    // its centre would be found here.
    EXPECT_TRUE(Physics::OverlapSphere({5.9f, 0, 0}, 0.02f, Physics::kAllLayers,
                                       Platform::QueryTriggerInteraction::Collide)
                    .empty());
}

class ColliderPresence : public PhysicsFixture {};

TEST_F(ColliderPresence, DisabledCollidersAndInactiveObjectsAreInvisibleUntilRestored) {
    GameObject* parent = Create("Parent");
    BoxCollider* box = Place<BoxCollider>("Target", {0, 3, 0}, [](BoxCollider&) {}, parent);
    struct Case {
        std::string what;
        std::function<void(bool visible)> set;
    };
    const Case cases[] = {
        {"collider disabled", [&](bool v) { box->SetEnabled(v); }},
        {"object inactive", [&](bool v) { box->gameObject()->SetActive(v); }},
        {"parent inactive", [&](bool v) { parent->SetActive(v); }},
    };
    // Asks one query of each kind, two casts up from the origin and an overlap at the target, so a
    // collider hidden from some queries but not others shows up as a mixed result.
    auto seen = [] {
        RaycastHit hit;
        return std::vector<bool>{
            Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit),
            Physics::BoxCast({0, 0, 0}, {0.2f, 0.2f, 0.2f}, {0, 1, 0}, hit),
            !Physics::OverlapSphere({0, 3, 0}, 0.2f).empty(),
        };
    };
    const std::vector<bool> all{true, true, true}, none{false, false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row depends on the one before having restored the target; if it is not visible now,
        // the checks below would prove nothing, so the test stops.
        ASSERT_EQ(seen(), all);
        c.set(false);
        EXPECT_EQ(seen(), none);  // at once, not at the next step
        Step();
        EXPECT_EQ(seen(), none);
        EXPECT_FALSE(box->isRegistered());
        c.set(true);
        // No step comes between restoring and asking: the collider must be back in the world, at
        // its right pose, as soon as it is switched on.
        EXPECT_EQ(seen(), all);
    }
}

TEST_F(ColliderPresence, ADestroyedColliderLeavesTheWorldAtTheEndOfTheFrame) {
    BoxCollider* box = Box("Target", {0, 3, 0});
    auto& world = engine->Module<Platform::PhysicsWorld>();
    ASSERT_EQ(world.colliderCount(), 1u);
    // Destroys the component alone and leaves its object alive. Removal waits for the end of the
    // frame, which the step below runs through.
    Collider::Destroy(box);
    Step();
    EXPECT_EQ(world.colliderCount(), 0u);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    Box("Other", {0, 3, 0});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    // The second half destroys a whole object instead, reached through the hit the ray has just
    // filled in; its collider must go with it.
    Platform::Object::Destroy(hit.collider->gameObject());
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
}

class PhysicsWorldSync : public PhysicsFixture {};

TEST_F(PhysicsWorldSync, AMovedObjectIsFoundAtItsNewPoseAfterOneFixedStep) {
    BoxCollider* box = Box("Mover", {0, 0, 0});
    box->transform()->SetPosition({10, 0, 0});
    EXPECT_TRUE(Covered({0, 0, 0}));  // queries read the pose synced last
    EXPECT_FALSE(Covered({10, 0, 0}));
    Step();
    EXPECT_FALSE(Covered({0, 0, 0}));
    EXPECT_TRUE(Covered({10, 0, 0}));

    box->transform()->SetPosition({20, 0, 0});
    box->size = {3, 1, 1};
    // Brings moves and changed fields into the world without running a step. The box now spans x
    // from 18.5 to 21.5, so the probe at 21.4 needs both the new position and the new size.
    Physics::SyncTransforms();
    EXPECT_TRUE(Covered({21.4f, 0, 0}));
}

TEST_F(PhysicsWorldSync, ACoverStopsOneFixedStepAfterTheCoveringTileMovesAway) {
    const glm::vec3 tile{1, 0.2f, 1}, half{0.5f, 0.1f, 0.5f};
    Box("Bottom", {0, 0, 0}, tile);
    // Top covers one quarter of Bottom, and its underside at y = 0.1 rests exactly on Bottom's
    // upper face.
    BoxCollider* top = Box("Top", {0.5f, 0.2f, 0.5f}, tile);
    RaycastHit hit;
    // The cast box has Bottom's own size and pose, so it starts wholly inside Bottom. It must pass
    // over that one and report what lies above, here Top at no distance.
    auto covered = [&] { return Physics::BoxCast({0, 0, 0}, half, {0, 1, 0}, hit); };
    ASSERT_TRUE(covered());
    EXPECT_EQ(hit.collider, top);

    // Moved by a tween over frames without a fixed step in between, then a step.
    top->transform()->SetPosition({5, 0.2f, 0.5f});
    // Still covered, because the cast reads the pose of the last sync and not the transform.
    EXPECT_TRUE(covered());
    Step();
    EXPECT_FALSE(covered());
    top->transform()->SetPosition({0, 1, 0});
    Step();
    ASSERT_TRUE(covered());
    // Top's underside is now at 1 - 0.1 = 0.9 and the cast box starts with its upper face at 0.1,
    // which leaves 0.8 to travel.
    EXPECT_NEAR(hit.distance, 0.8f, Physics::kContactSkin);
}

}  // namespace
}  // namespace Brisela::Testing
