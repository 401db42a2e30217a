// LookAtConstraint: aiming forward at the weighted sources with world up kept, the blend from
// the rest rotation, when it does nothing, its frame phase, and its sources in code and content.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtx/string_cast.hpp>

#include "platform/anim/LookAtConstraint.h"
#include "platform/content/Resources.h"
#include "tests/platform/anim/AnimFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::ConstraintSource;
using Platform::GameObject;
using Platform::LogLevel;
using Platform::LookAtConstraint;
using Platform::Transform;

// Reads the aimed direction in LateUpdate after moving the target in Update.
class AimWatcher : public Platform::Component {
    MT_TYPE(AimWatcher, Platform::Component)

public:
    // The test has to set both pointers before the first frame, since Update and LateUpdate use
    // them without a null check.
    Transform* target = nullptr;
    Transform* head = nullptr;
    float alignment = 0;  // cosine between the head's forward and the way to the target

    // Moving the target every frame makes a late or early aim visible: a constraint that ran
    // before this would point at where the target used to be.
    void Update() override { target->Translate({3, 1, 0}); }
    // Measures here, not in the test body after the frame, so that an aim applied only after
    // LateUpdate would be caught.
    void LateUpdate() override {
        glm::vec3 way = glm::normalize(target->position() - head->position());
        alignment = glm::dot(head->forward(), way);
    }
};

class LookAtConstraints : public AnimFixture {
protected:
    Transform* Place(const char* name, const glm::vec3& position, GameObject* parent = nullptr) {
        Transform* t = Create(name, parent)->transform();
        t->SetPosition(position);
        return t;
    }
    // Leaves the weight and the active flag at their defaults, which the plain aiming tests rely
    // on for a full aim. Nothing is aimed until a frame runs, so a caller can still change the
    // returned constraint first.
    LookAtConstraint* Aimer(Transform* head, std::vector<ConstraintSource> sources) {
        auto* c = head->gameObject()->AddComponent<LookAtConstraint>();
        for (const ConstraintSource& s : sources) c->AddSource(s);
        return c;
    }
    // Heading in degrees from -180 to 180: +Z is 0, +X is 90 and -X is -90. Height is ignored, so
    // it says nothing useful about a forward that is vertical.
    static float Yaw(const Transform* t) {
        glm::vec3 f = t->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Cosine of the aiming error, 1 when exact. The tests' limit of 0.99999 allows about a quarter
    // of a degree. The target must not be at the head's position, as a zero vector can't be
    // normalized.
    static float Alignment(const Transform* head, const glm::vec3& target) {
        return glm::dot(head->forward(), glm::normalize(target - head->position()));
    }
};

TEST_F(LookAtConstraints, ForwardPointsAtTheTargetWithWorldUpKept) {
    struct Case {
        const char* label;
        glm::vec3 head;
        glm::vec3 target;
        std::optional<glm::vec3> parentEuler;
    };
    // The last case has a rotated parent, so it fails if the world-space aim is stored as the
    // local rotation without taking the parent's rotation out.
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 5}, std::nullopt},
        {"behind", {1, 2, 3}, {1, 2, -5}, std::nullopt},
        {"right", {0, 0, 0}, {5, 0, 0}, std::nullopt},
        {"up and ahead", {0, 0, 0}, {3, 4, 5}, std::nullopt},
        {"down and behind", {2, 3, 0}, {1, -6, -2}, std::nullopt},
        {"under a turned, tilted parent", {1, 0, 0}, {0, 2, -4}, glm::vec3{20, 90, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* parent = nullptr;
        // The parent is turned before the head exists; turning it afterwards would swing the child
        // along with it.
        if (c.parentEuler) {
            parent = Create("Parent");
            parent->transform()->SetEulerAngles(*c.parentEuler);
        }
        Transform* head = Place("Head", c.head, parent);
        Transform* target = Place("Target", c.target);
        Aimer(head, {{target, 1}});
        Frames(1);
        EXPECT_GT(Alignment(head, c.target), 0.99999f) << glm::to_string(head->forward());
        EXPECT_NEAR(head->right().y, 0, 1e-5) << "no roll: right stays level";
        // A level right vector alone would also accept a head that is upside down, so up has to
        // point above the horizon as well.
        EXPECT_GT(head->up().y, 0);
    }
}

TEST_F(LookAtConstraints, SeveralSourcesAimAtTheirWeightedAverage) {
    struct Case {
        const char* label;
        std::vector<float> weights;  // of sources at (10,0,0), (0,0,10), (0,5,-10)
        int destroyed;               // index of a source destroyed before the frame, or -1
        glm::vec3 aim;
    };
    // One to three: (10,0,0) once and (0,0,10) three times, divided by 4, is (2.5,0,7.5). In the
    // last two rows the third source must drop out of the average completely, leaving (5,0,5).
    // Only the direction is checked, not the distance of the averaged point.
    const Case cases[] = {
        {"one", {1, 0, 0}, -1, {10, 0, 0}},
        {"equal two", {1, 1, 0}, -1, {5, 0, 5}},
        {"one to three", {1, 3, 0}, -1, {2.5f, 0, 7.5f}},
        {"negative weight ignored", {1, 1, -4}, -1, {5, 0, 5}},
        {"destroyed source ignored", {1, 1, 2}, 2, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Transform* head = Place("Head", {0, 0, 0});
        const glm::vec3 at[] = {{10, 0, 0}, {0, 0, 10}, {0, 5, -10}};
        std::vector<ConstraintSource> sources;
        // Kept beside the sources so that a case can destroy one target by its index.
        std::vector<Transform*> targets;
        for (size_t i = 0; i < c.weights.size(); ++i) {
            targets.push_back(Place("Source", at[i]));
            sources.push_back({targets.back(), c.weights[i]});
        }
        Aimer(head, sources);
        // The source is already in the constraint when its object goes, so the first frame meets a
        // reference to a destroyed object. The immediate form makes sure it is gone before that
        // frame.
        if (c.destroyed >= 0)
            Platform::Object::DestroyImmediate(targets[c.destroyed]->gameObject());
        Frames(1);
        EXPECT_GT(Alignment(head, c.aim), 0.99999f) << glm::to_string(head->forward());
    }
}

TEST_F(LookAtConstraints, WeightBlendsFromTheRestRotationWithoutDrifting) {
    struct Case {
        float weight;
        float yaw;  // degrees; the rest faces +Z (0), the target +X (90)
    };
    // The yaw is 90 times the weight, with the weight held to 0..1: 0.25 gives 22.5, 1.5 still
    // gives 90 and -1 stays at 0.
    const Case cases[] = {{0, 0}, {0.25f, 22.5f}, {0.5f, 45}, {1, 90}, {1.5f, 90}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        Transform* head = Place("Head", {0, 0, 0});
        Aimer(head, {{Place("Target", {10, 0, 0}), 1}})->weight = c.weight;
        Frames(1);
        EXPECT_NEAR(Yaw(head), c.yaw, 1e-3);
        // Repeated frames must give the same result. If each frame blended from the previous
        // output instead of the rest, a weight of 0.5 would go 45, 67.5 and on towards 90.
        Frames(10);
        EXPECT_NEAR(Yaw(head), c.yaw, 1e-3);
    }
}

TEST_F(LookAtConstraints, RotationSetByOtherCodeBecomesTheNewRest) {
    Transform* head = Place("Head", {0, 0, 0});
    Aimer(head, {{Place("Target", {10, 0, 0}), 1}})->weight = 0.5f;
    Frames(2);
    EXPECT_NEAR(Yaw(head), 45, 1e-3);
    // The constraint has to tell this outside write from its own last result. If it kept the old
    // rest of 0, the yaw would return to 45; with -90 as the rest, half the way to 90 is 0. The
    // second frame checks that the new rest holds.
    head->SetEulerAngles({0, -90, 0});
    Frames(2);
    EXPECT_NEAR(Yaw(head), 0, 1e-3) << "halfway from -90 to 90";
}

TEST_F(LookAtConstraints, DoesNothingWithoutAnActiveConstraintOrAUsableSource) {
    struct Case {
        const char* label;
        std::function<void(LookAtConstraint&, Transform& target)> prepare;
    };
    // With the target on the head there is no direction to aim along, and normalizing the zero
    // vector would spread NaN into the rotation.
    const Case cases[] = {
        {"not active", [](LookAtConstraint& c, Transform&) { c.constraintActive = false; }},
        {"weight 0", [](LookAtConstraint& c, Transform&) { c.weight = 0; }},
        {"disabled", [](LookAtConstraint& c, Transform&) { c.SetEnabled(false); }},
        {"object inactive",
         [](LookAtConstraint& c, Transform&) { c.gameObject()->SetActive(false); }},
        {"no sources", [](LookAtConstraint& c, Transform&) { c.RemoveSource(0); }},
        {"source weight 0", [](LookAtConstraint& c, Transform& t) { c.SetSource(0, {&t, 0}); }},
        {"target destroyed",
         [](LookAtConstraint&, Transform& t) {
             Platform::Object::DestroyImmediate(t.gameObject());
         }},
        {"target on the head",
         [](LookAtConstraint& c, Transform& t) { t.SetPosition(c.transform()->position()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Platform::ScopedLogCapture log;
        Transform* head = Place("Head", {1, 0, 1});
        // A rest other than the identity, so that a constraint which wrongly resets the rotation
        // is caught as well as one that aims.
        head->SetEulerAngles({0, 30, 0});
        const glm::quat rest = head->rotation();
        Transform* target = Place("Target", {10, 0, 0});
        c.prepare(*Aimer(head, {{target, 1}}), *target);
        Frames(3);
        // The absolute value is needed because a quaternion and its negative describe the same
        // rotation, with a dot product of 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(head->rotation(), rest)), 1, 1e-6);
        // An empty list or a vanished target is an ordinary state, so it must not be logged as an
        // error.
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
    }
}

// Losing the only source freezes the head at yaw 90; going back to the rest would show as 0.
TEST_F(LookAtConstraints, KeepsItsLastAimWhenTheTargetGoes) {
    Transform* head = Place("Head", {0, 0, 0});
    Transform* target = Place("Target", {10, 0, 0});
    Aimer(head, {{target, 1}});
    Frames(1);
    Platform::Object::Destroy(target->gameObject());
    Frames(3);
    EXPECT_NEAR(Yaw(head), 90, 1e-3);
}

TEST_F(LookAtConstraints, AimsAfterUpdateMovesTheTargetAndBeforeLateUpdate) {
    Transform* head = Place("Head", {0, 0, 0});
    // The watcher's first Update takes the target from (-5,0,5) to (-2,1,5). An aim at the old
    // place would score only about 0.90, well under the limit.
    Transform* target = Place("Target", {-5, 0, 5});
    Aimer(head, {{target, 1}});
    auto* watcher = Create("Watcher")->AddComponent<AimWatcher>();
    watcher->head = head;
    watcher->target = target;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_GT(watcher->alignment, 0.99999f) << "frame " << i;
    }
}

TEST_F(LookAtConstraints, SourcesAreEditedByIndexAndBadIndicesAreReported) {
    Platform::ScopedLogCapture log;
    Transform* head = Place("Head", {0, 0, 0});
    Transform* a = Place("A", {1, 0, 0});
    Transform* b = Place("B", {0, 0, 1});
    auto* c = Aimer(head, {});
    struct Step {
        const char* label;
        std::function<void()> act;
        int count;
        const char* error;  // a fragment of the one error it logs, or null
    };
    // An index equal to the count appends, and anything beyond it is refused, so the list can't
    // get gaps. A bad get returns a source with no transform. The steps share one list and depend
    // on their order.
    const Step steps[] = {
        {"set 0 on an empty list appends", [&] { c->SetSource(0, {a, 0.5f}); }, 1, nullptr},
        {"set 1 appends", [&] { c->SetSource(1, {b, 2}); }, 2, nullptr},
        {"set 0 replaces", [&] { c->SetSource(0, {b, 1}); }, 2, nullptr},
        {"set past the end", [&] { c->SetSource(5, {a, 1}); }, 2, "cannot set source 5 of 2"},
        {"get past the end", [&] { EXPECT_EQ(c->GetSource(-1).sourceTransform.get(), nullptr); }, 2,
         "no source -1 of 2"},
        {"remove the first", [&] { c->RemoveSource(0); }, 1, nullptr},
        {"remove past the end", [&] { c->RemoveSource(1); }, 1, "cannot remove source 1 of 1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        // One log serves all the steps, so each step is judged by how many entries it adds, of
        // whatever level.
        size_t before = log.sink().entries.size();
        s.act();
        EXPECT_EQ(c->sourceCount(), s.count);
        EXPECT_EQ(log.sink().entries.size() - before, s.error ? 1u : 0u);
        if (s.error) {
            EXPECT_TRUE(log.Contains(s.error));
        }
    }
    EXPECT_EQ(c->GetSource(0).sourceTransform.get(), b);
    // Both entries refer to B by now, with weights 1 and 2. The weight of 2 proves that the first
    // was removed and the second moved down to index 0.
    EXPECT_EQ(c->GetSource(0).weight, 2);
}

TEST_F(LookAtConstraints, AuthoredInATemplateEachCopyAimsAtItsOwnTarget) {
    // The path starts at the template's root and must lead to the child of the copy, not of the
    // template. The null entry stays in the list, so the count is 2, but it must not affect the
    // aim.
    WriteResource("Monsters/Watcher.json", R"({"kind": "template", "root": {"name": "Watcher",
        "components": [{"type": "LookAtConstraint", "weight": 1,
            "sourceTransforms": [{"path": "Watcher/Eye"}, null], "sourceWeights": [1, 1]}],
        "children": [{"name": "Eye", "position": [4, 0, 0]}]}})");
    auto* tpl = Platform::Resources::Load<GameObject>("Monsters/Watcher");
    ASSERT_NE(tpl, nullptr);
    GameObject* copy = engine->Instantiate(*tpl);
    copy->transform()->SetPosition({0, 0, 10});
    auto* c = copy->GetComponent<LookAtConstraint>();
    ASSERT_EQ(c->sourceCount(), 2);
    EXPECT_EQ(c->GetSource(0).sourceTransform.get(), copy->FindChild("Eye")->transform());
    // A single frame on purpose: Eye is a child of the object being turned, so it swings round
    // with it and the next frame would aim somewhere else. Here Eye is at (4,0,10) as seen from
    // (0,0,10), which is yaw 90.
    Frames(1);
    EXPECT_NEAR(Yaw(copy->transform()), 90, 1e-3);
}

TEST_F(LookAtConstraints, UnpairedAuthoredSourcesAreReportedOnce) {
    Platform::ScopedLogCapture log;
    Transform* head = Place("Head", {0, 0, 0});
    auto* c = Aimer(head, {});
    // Assigns the two lists directly, as content does, because AddSource and SetSource take a
    // transform and its weight together and can't leave the lists uneven.
    c->sourceTransforms = {Place("A", {10, 0, 0}), Place("B", {0, 0, -10})};
    c->sourceWeights = {1};
    Frames(5);
    // Five frames but one report: the mismatch must not fill the log on every frame.
    EXPECT_EQ(Matching(log, LogLevel::Error, {"2 source transforms but 1 source weights"}), 1);
    // Only A has a weight, so the aim is +X. Counting B with a weight of 1 would move the aim to
    // (5,0,-5), a yaw of 135.
    EXPECT_NEAR(Yaw(head), 90, 1e-3) << "the paired source still counts";
}

}  // namespace
}  // namespace Brisela::Testing
