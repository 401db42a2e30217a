// Destruction: deferred to the end of the frame with Destroy, at once with DestroyImmediate,
// handles reading null afterwards, and the OnDisable/OnDestroy steps running exactly once.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::Ref;
using Strings = std::vector<std::string>;

// Destroys objects and components at various moments and checks three things: what handles and
// child lists show, which lifecycle steps ran, and in what order. SetUp lets a family of probes
// live through one frame and then clears the journal, so the tests count only what follows.
// Destroy merely marks its target until the end of a frame, whereas DestroyImmediate finishes
// before it returns, so most tests look at the state both before and after Frames.
class DestroyTest : public ProbeFixture {
protected:
    // Parent with children A, B (which has a child B1) and C, every object with a probe.
    void SetUp() override {
        ProbeFixture::SetUp();
        parent = Create("Parent");
        a = Probed("A", parent)->gameObject();
        b = Probed("B", parent)->gameObject();
        b1 = Probed("B1", b)->gameObject();
        c = Probed("C", parent)->gameObject();
        Frames(1);
        Journal().clear();
    }

    GameObject* parent = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
    GameObject* c = nullptr;
};

TEST_F(DestroyTest, DestroyedObjectStaysUntilTheEndOfTheFrame) {
    Ref<GameObject> refB = b, refB1 = b1;
    Ref<Probe> probeB = b->GetComponent<Probe>();
    Ref<Platform::Transform> transformB = b->transform();
    Platform::Transform* rawTransformB = b->transform();
    // The state in the middle of the frame can be seen only from inside an Update, so the observer
    // stores it here for later checks. The starting values would fail those checks if the observer
    // never ran.
    struct Seen {
        int childCount = -1;
        Platform::Transform* second = nullptr;
        bool alive = false;
    } seen;
    // The killer updates first, the late observer afterwards in the same walk.
    Probe* killer = Probed<EarlyProbe>("Killer");
    killer->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        Platform::Object::Destroy(b);
    };
    Probed<LateProbe>("Observer")->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        seen = {parent->transform()->childCount(), parent->transform()->GetChild(1),
                refB != nullptr && refB1 != nullptr && probeB != nullptr};
    };

    Frames(1);
    EXPECT_EQ(seen.childCount, 3) << "still counted as a child in the frame of Destroy";
    EXPECT_EQ(seen.second, rawTransformB);
    EXPECT_TRUE(seen.alive);
    EXPECT_EQ(CountOf("B.Update"), 1) << "updated in the frame it was destroyed";

    EXPECT_EQ(parent->transform()->childCount(), 2);
    // C was at index 2 and moves down to close the gap that B leaves.
    EXPECT_EQ(parent->transform()->GetChild(1), c->transform());
    EXPECT_TRUE(refB == nullptr);
    EXPECT_TRUE(refB1 == nullptr) << "children go with their parent";
    EXPECT_TRUE(probeB == nullptr) << "and so do components";
    EXPECT_TRUE(transformB == nullptr);
    for (const char* who : {"B", "B1"}) {
        EXPECT_EQ(CountOf(std::string(who) + ".OnDisable"), 1) << who;
        EXPECT_EQ(CountOf(std::string(who) + ".OnDestroy"), 1) << who;
    }
    // Gives the position of the first matching line, or the journal's size if there is none. The
    // counts above have already shown that both lines compared below are present.
    auto at = [](const std::string& line) {
        return std::find(Journal().begin(), Journal().end(), line) - Journal().begin();
    };
    EXPECT_LT(at("B.OnDisable"), at("B.OnDestroy"));
    Frames(2);
    EXPECT_EQ(CountOf("B.OnDestroy"), 1) << "destruction steps run once";
    EXPECT_EQ(CountOf("B.Update"), 1);
}

TEST_F(DestroyTest, DestroyBetweenFramesWaitsForTheNextFrameEnd) {
    Ref<GameObject> refB = b;
    Platform::Object::Destroy(b);
    Platform::Object::Destroy(b);  // a second request changes nothing
    EXPECT_TRUE(refB != nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 3);
    // A request alone runs no step; OnDisable and OnDestroy wait for the end of the frame as well.
    EXPECT_TRUE(Journal().empty());
    Frames(1);
    EXPECT_TRUE(refB == nullptr);
    EXPECT_EQ(CountOf("B.OnDestroy"), 1);
}

TEST_F(DestroyTest, DestroyImmediateRemovesAtOnce) {
    Ref<GameObject> refB = b, refB1 = b1;
    Ref<Probe> probeB1 = b1->GetComponent<Probe>();
    Platform::Object::DestroyImmediate(b);
    EXPECT_TRUE(refB == nullptr);
    EXPECT_TRUE(refB1 == nullptr);
    EXPECT_TRUE(probeB1 == nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 2);
    // The whole subtree is disabled before any part of it gets OnDestroy, and in both rounds the
    // parent goes before its child.
    EXPECT_EQ(Journal(), (Strings{"B.OnDisable", "B1.OnDisable", "B.OnDestroy", "B1.OnDestroy"}));
    Frames(1);
    EXPECT_EQ(StepsOf("Update"), (Strings{"A", "C"}));
}

TEST_F(DestroyTest, DestroyingALaterComponentInsideUpdateIsSafe) {
    struct Case {
        const char* name;
        bool immediate;
        int victimUpdates;  // updates of the victim in that frame
    };
    // The killer updates before the victim. A deferred request still lets the victim have its
    // update, hence 1, while an immediate one removes it before its turn, hence 0.
    for (Case k : {Case{"deferred", false, 1}, Case{"immediate", true, 0}}) {
        SCOPED_TRACE(k.name);
        Journal().clear();
        Probe* victim = Probed<LateProbe>("Victim");
        Probed<LateProbe>("Victim/Kid", victim->gameObject());
        Ref<Probe> victimRef = victim;
        Probed<EarlyProbe>("Killer")->onUpdate = [&](Probe& self) {
            if (k.immediate) Platform::Object::DestroyImmediate(victimRef->gameObject());
            else Platform::Object::Destroy(victimRef->gameObject());
            // The killer goes too, because its hook refers to this round's locals and would find
            // victimRef null in the second frame.
            Platform::Object::Destroy(self.gameObject());
        };
        Frames(1);  // the victim's Start runs here, before the killer's Update
        EXPECT_EQ(CountOf("Victim.Update"), k.victimUpdates);
        EXPECT_TRUE(victimRef == nullptr);
        EXPECT_EQ(CountOf("Victim.OnDestroy"), 1);
        EXPECT_EQ(CountOf("Victim/Kid.OnDestroy"), 1);
        Frames(1);
        EXPECT_EQ(CountOf("Killer.OnDestroy"), 1);
    }
}

TEST_F(DestroyTest, OnDestroyOnlyForComponentsWhoseAwakeRan) {
    GameObject* sleeper = Create("SleeperParent");
    // Deactivated before the probe is added, so that Awake never runs for it.
    sleeper->SetActive(false);
    Probed("Sleeper", sleeper);  // never activated: never awoken
    GameObject* dozer = Create("Dozer");
    dozer->AddComponent<Probe>();
    dozer->SetActive(false);  // awoken, then deactivated
    // Drops the Awake and the first OnDisable of Dozer, so that a repeated OnDisable would stand
    // out below.
    Journal().clear();

    Platform::Object::Destroy(sleeper);
    Platform::Object::Destroy(dozer);
    Frames(1);
    EXPECT_EQ(StepsOf("OnDestroy"), (Strings{"Dozer"})) << "nothing for one never awoken";
    EXPECT_EQ(StepsOf("OnDisable"), Strings{}) << "no second OnDisable for an inactive object";
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    Probe* probe = b->GetComponent<Probe>();
    Ref<Probe> ref = probe;
    Platform::Object::Destroy(probe);
    EXPECT_EQ(b->GetComponent<Probe>(), probe) << "until the end of the frame";
    Frames(1);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(b->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(b->transform()->childCount(), 1) << "the object and its child remain";
    EXPECT_EQ(CountOf("B.OnDisable"), 1);
    EXPECT_EQ(CountOf("B.OnDestroy"), 1);
    EXPECT_EQ(CountOf("B1.OnDestroy"), 0);
    Frames(1);
    EXPECT_EQ(CountOf("B.Update"), 1) << "updated in the frame of Destroy only";
    // B1 updates in both frames, which shows that losing its probe did not stop the rest of B's
    // subtree.
    EXPECT_EQ(CountOf("B1.Update"), 2);
}

TEST_F(DestroyTest, ObjectsDestroyedByDestructionStepsGoInTheSamePass) {
    Ref<GameObject> refC = c;
    // The request for C arrives while the end-of-frame pass is already running, so that pass has
    // to pick up requests added on the way. Of the three children only A is left, after a single
    // frame.
    b->GetComponent<Probe>()->onDestroy = [&](Probe&) { Platform::Object::Destroy(c); };
    Platform::Object::Destroy(b);
    Frames(1);
    EXPECT_TRUE(refC == nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 1);
}

TEST_F(DestroyTest, DestroyImmediateFromOnDestroyRunsEveryStepOnce) {
    // OnDestroy taking its object (or itself) along, a common way to tidy up.
    enum class Start { Component, Object };
    // Start says what the test destroys first, Hook what the probe's OnDestroy then destroys from
    // within.
    enum class Hook { Object, Component, Parent };
    struct Case {
        const char* name;
        Start start;
        Hook hook;
    };
    for (Case k : {Case{"component, then its object", Start::Component, Hook::Object},
                   Case{"object, then itself again", Start::Object, Hook::Object},
                   Case{"object, then its own component", Start::Object, Hook::Component},
                   Case{"child, then its parent", Start::Object, Hook::Parent}}) {
        SCOPED_TRACE(k.name);
        Journal().clear();
        GameObject* holder = Create("Holder");
        GameObject* object = Create("Obj", holder);
        Probe* probe = object->AddComponent<Probe>();
        Probed("Kid", object);
        GameObject* sibling = Probed("Sibling", holder)->gameObject();
        // A second Probe on the same object, with its own label so that its steps are counted
        // apart. When only the first probe is destroyed, this one goes solely through the nested
        // call.
        object->AddComponent<Probe>()->label = "Other";
        probe->onDestroy = [&k](Probe& self) {
            if (k.hook == Hook::Object) Platform::Object::DestroyImmediate(self.gameObject());
            if (k.hook == Hook::Component) Platform::Object::DestroyImmediate(&self);
            if (k.hook == Hook::Parent)
                Platform::Object::DestroyImmediate(self.gameObject()->parent());
        };
        Ref<GameObject> refObject = object, refSibling = sibling;
        if (k.start == Start::Component) Platform::Object::DestroyImmediate(probe);
        else Platform::Object::DestroyImmediate(object);
        EXPECT_TRUE(refObject == nullptr);
        // Sibling is outside the destroyed object and goes only when the hook takes the parent,
        // Holder, and everything under it.
        EXPECT_EQ(refSibling == nullptr, k.hook == Hook::Parent);
        for (const char* who : {"Obj", "Other", "Kid"}) {
            EXPECT_EQ(CountOf(std::string(who) + ".OnDisable"), 1) << who;
            EXPECT_EQ(CountOf(std::string(who) + ".OnDestroy"), 1) << who;
        }
        // Runs a whole frame over what the nested destruction left behind. In the first three
        // rounds that includes Holder and Sibling.
        Frames(1);
    }
}

TEST_F(DestroyTest, TransformCannotBeDestroyedAlone) {
    Platform::ScopedLogCapture log;
    // The request is refused with a message and has no other effect, so B keeps both its Transform
    // and its place among the three children.
    Platform::Object::Destroy(b->transform());
    Frames(1);
    EXPECT_TRUE(log.Contains("a Transform goes only with its object"));
    EXPECT_EQ(parent->transform()->childCount(), 3);
    EXPECT_NE(b->transform(), nullptr);
}

}  // namespace
}  // namespace Brisela::Testing
