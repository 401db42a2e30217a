// Transform: world and local values under rotated and scaled parents, reparenting with and
// without keeping the world pose, sibling order, direction axes and euler angles.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::Transform;
using Strings = std::vector<std::string>;

// Compares component by component against an absolute tolerance, not by distance. A NaN component
// fails, because a comparison with NaN is false.
testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                              float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not (" << expected.x << ", " << expected.y
                                       << ", " << expected.z << ")";
}

// Same rotation (q and -q are one rotation).
testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions this is the cosine of half the angle between the rotations. The limit
    // of 1 - 1e-5 lets through a difference of about half a degree.
    float dot = std::abs(glm::dot(a, b));
    if (dot > 1 - 1e-5f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ, |dot| = " << dot;
}

// Reads the children by index, so the result is their sibling order.
Strings ChildNames(const Transform* t) {
    Strings names;
    for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name());
    return names;
}

class TransformTest : public ProbeFixture {
protected:
    // At (10, 0, 0), turned 90 degrees about +Y (so local +X points to world -Z), scale 2.
    Transform* TurnedParent() {
        // With these values a local point (x, y, z) lands in the world at (10 + 2z, 2y, -2x). The
        // expected numbers in the tests below follow from that.
        Transform* p = Create("Parent")->transform();
        p->SetLocalPosition({10, 0, 0});
        p->SetLocalEulerAngles({0, 90, 0});
        p->SetLocalScale({2, 2, 2});
        return p;
    }
};

TEST_F(TransformTest, WorldPositionComposesParentTranslationRotationAndScale) {
    Transform* parent = TurnedParent();
    Transform* child = Create("Child", parent->gameObject())->transform();
    child->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(Near(child->position(), {10, 0, -2}));
    // By the formula of TurnedParent the local z of 1 becomes 2 along world X and the y of 3
    // becomes 6, hence (12, 6, 0). Scale, rotation and translation apply in that order.
    child->SetLocalPosition({0, 3, 1});
    EXPECT_TRUE(Near(child->position(), {12, 6, 0}));

    // The way back: less the parent's position this is (0, 4, -6), halved (0, 2, -3), and turned
    // back by 90 degrees (3, 2, 0).
    child->SetPosition({10, 4, -6});
    EXPECT_TRUE(Near(child->localPosition(), {3, 2, 0}));
    EXPECT_TRUE(Near(child->lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3}));
    // Directions take the rotation but neither the scale nor the position; with the scale of 2 the
    // result would be (0, 0, -2).
    EXPECT_TRUE(Near(parent->TransformDirection({1, 0, 0}), {0, 0, -1})) << "no scale";
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedToKeepLocalValues) {
    struct Case {
        const char* name;
        bool keepWorld;
        glm::vec3 local, world, localEuler, localScale;
    };
    // World kept: (10, 0, 5) lies (0, 0, 5) from the parent, which halved and turned back is
    // (-2.5, 0, 0), while 270 degrees and 0.5 cancel the parent's 90 and 2. Local kept: the same
    // numbers are read in the parent's space, giving (10 + 10, 0, -20).
    for (Case c :
         {Case{"world stays", true, {-2.5f, 0, 0}, {10, 0, 5}, {0, 270, 0}, {0.5f, 0.5f, 0.5f}},
          Case{"local stays", false, {10, 0, 5}, {20, 0, -20}, {0, 0, 0}, {1, 1, 1}}}) {
        SCOPED_TRACE(c.name);
        Transform* parent = TurnedParent();
        Transform* child = Create("Child")->transform();
        child->SetLocalPosition({10, 0, 5});
        child->SetParent(parent, c.keepWorld);
        EXPECT_EQ(child->parent(), parent);
        EXPECT_TRUE(Near(child->localPosition(), c.local));
        EXPECT_TRUE(Near(child->position(), c.world));
        EXPECT_TRUE(Near(child->localEulerAngles(), c.localEuler));
        EXPECT_TRUE(Near(child->localScale(), c.localScale));

        // Back to the root keeping the world pose: rotation and scale of the parent included.
        glm::vec3 world = child->position();
        // Taken before the child is detached, because these world values are what its local values
        // must equal once it has no parent.
        glm::quat rotation = child->rotation();
        child->SetParent(nullptr);
        EXPECT_EQ(child->parent(), nullptr);
        EXPECT_TRUE(Near(child->localPosition(), world));
        EXPECT_TRUE(SameRotation(child->localRotation(), rotation));
        // The parent's scale of 2 moves into the child: 0.5 becomes 1 in the first case, and 1
        // becomes 2 in the second.
        EXPECT_TRUE(Near(child->localScale(), c.localScale * 2.0f));
        Platform::Object::DestroyImmediate(parent->gameObject());
        // The child is a root again by now, so destroying the parent does not remove it.
        Platform::Object::DestroyImmediate(child->gameObject());
    }
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    Transform* a = Create("A")->transform();
    Transform* b = Create("B", a->gameObject())->transform();
    Transform* c = Create("C", b->gameObject())->transform();
    Platform::ScopedLogCapture log;
    // C is a grandchild of A, so this would close a ring that no root leads to. The next call
    // tries the shortest ring, an object under itself.
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(log.sink().Count(Platform::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("cannot parent an object under itself or its own child"));
    // Both refused calls leave the hierarchy as it was: A is still a root and C still hangs below
    // it.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->root(), a);
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(c));
}

TEST_F(TransformTest, SiblingOrderMovesOneChildAndShiftsTheOthers) {
    struct Case {
        const char* name;
        const char* moved;
        int index;  // -1: first sibling, 1000: last sibling
        Strings order;
    };
    // The index is the place the child has after the move: D to 1 gives A, D, B, C. Values outside
    // the range go to the nearest end, so 99 acts as 3 and -5 as 0.
    for (const Case& c : {Case{"to the front", "C", 0, {"C", "A", "B", "D"}},
                          Case{"to the back", "A", 3, {"B", "C", "D", "A"}},
                          Case{"into the middle", "D", 1, {"A", "D", "B", "C"}},
                          Case{"past the end clamps", "B", 99, {"A", "C", "D", "B"}},
                          Case{"before the start clamps", "C", -5, {"C", "A", "B", "D"}},
                          Case{"first sibling", "D", -1000, {"D", "A", "B", "C"}},
                          Case{"last sibling", "A", 1000, {"B", "C", "D", "A"}}}) {
        SCOPED_TRACE(c.name);
        Transform* parent = Create("Parent")->transform();
        for (const char* n : {"A", "B", "C", "D"}) Create(n, parent->gameObject());
        Transform* moved = parent->Find(c.moved);
        // The values -1000 and 1000 select the two dedicated calls. The other indices, the
        // out-of-range 99 and -5 included, go to SetSiblingIndex as they are.
        if (c.index == -1000) moved->SetAsFirstSibling();
        else if (c.index == 1000) moved->SetAsLastSibling();
        else moved->SetSiblingIndex(c.index);
        EXPECT_EQ(ChildNames(parent), c.order);
        // After a move the indices must still run from 0 to 3 without gaps and agree with the
        // position in the child list.
        for (int i = 0; i < parent->childCount(); ++i)
            EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i);
        // With four children, 4 is one past the end. Indices outside the range give null, so a
        // caller has to check the result.
        EXPECT_EQ(parent->GetChild(4), nullptr);
        EXPECT_EQ(parent->GetChild(-1), nullptr);
        Platform::Object::DestroyImmediate(parent->gameObject());
    }
}

TEST_F(TransformTest, AxesFollowTheRotation) {
    // Left-handed, as authored: forward +Z, up +Y, right +X.
    struct Case {
        glm::vec3 euler, forward, up, right;
    };
    // The last case pins the order of the turns. Pitch first sends forward to -Y, which the turn
    // about Y leaves alone, and up to +Z, which that turn carries to +X. With Y before X, forward
    // would end at +X instead.
    for (Case c : {Case{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
                   Case{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                   Case{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                   Case{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                   Case{{0, 180, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
                   // Z, then X, then Y about the fixed axes: pitched down, then turned.
                   Case{{90, 90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}}}) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        Transform* t = Create("T")->transform();
        t->SetEulerAngles(c.euler);
        EXPECT_TRUE(Near(t->forward(), c.forward));
        EXPECT_TRUE(Near(t->up(), c.up));
        EXPECT_TRUE(Near(t->right(), c.right));
    }
}

TEST_F(TransformTest, ChildAxesComposeWithTheParentRotation) {
    Transform* parent = Create("P")->transform();
    parent->SetEulerAngles({0, 90, 0});
    Transform* child = Create("C", parent->gameObject())->transform();
    child->SetLocalEulerAngles({0, 90, 0});
    // The two turns of 90 degrees about Y add up to 180, so forward points to -Z.
    EXPECT_TRUE(Near(child->forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(child->eulerAngles(), {0, 180, 0}));
    // To face world zero under a parent turned by 90, the child needs -90 locally, which reads
    // back as 270.
    child->SetEulerAngles({0, 0, 0});
    EXPECT_TRUE(Near(child->localEulerAngles(), {0, 270, 0}));
    // LookAt takes a point in the world and not a direction, hence the offset from the child's own
    // position.
    child->LookAt(child->position() + glm::vec3(0, 0, -5));
    EXPECT_TRUE(Near(child->forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(child->up(), {0, 1, 0}));
}

TEST_F(TransformTest, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    };
    // Negative angles come back with 360 added, as -30 becomes 330, and 400 comes back as 40. The
    // pitches here stay within 90 degrees of level, since beyond that another set of angles can
    // describe the same rotation.
    for (Case c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, 0, 0}, {0, 0, 0}},
                   Case{{-30, -45, -60}, {330, 315, 300}}, Case{{45, 400, 170}, {45, 40, 170}},
                   Case{{89, 10, 5}, {89, 10, 5}}, Case{{0, 359.5f, 0}, {0, 359.5f, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Transform* t = Create("T")->transform();
        t->SetLocalEulerAngles(c.in);
        glm::vec3 out = t->localEulerAngles();
        EXPECT_TRUE(Near(out, c.out, 1e-3f)) << "degrees, through float trigonometry";
        // Checked apart from Near, whose tolerance would accept a value slightly below 0 or
        // exactly 360. The range includes 0 and excludes 360.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
    }
    // Beyond 90 degrees of pitch and at the pole: other angles, the same rotation.
    for (glm::vec3 in : {glm::vec3(100, 0, 0), glm::vec3(90, 30, 20), glm::vec3(-90, 10, 40),
                         glm::vec3(135, 60, -20)}) {
        Transform* t = Create("T")->transform();
        t->SetLocalEulerAngles(in);
        glm::quat first = t->localRotation();
        // Feeds the angles just read back in. A pitch of 100, for instance, can equally be written
        // (80, 180, 180), and at a pitch of 90 or -90 the Y and Z turns share one axis and cannot
        // be told apart. So the rotations are compared, not the angles.
        t->SetLocalEulerAngles(t->localEulerAngles());
        EXPECT_TRUE(SameRotation(t->localRotation(), first)) << in.x << "," << in.y << "," << in.z;
    }
}

}  // namespace
}  // namespace Brisela::Testing
