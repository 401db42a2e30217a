// The order of lifecycle steps: creation batches, execution priorities, Start before Update,
// activation and deactivation of objects and components.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Scene.h"
#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::Ref;
using Strings = std::vector<std::string>;

// Drives probes through creation, activation, reparenting, pausing and quitting, and checks the
// order of steps they leave in the shared journal. Steps caused by creating or activating an
// object are logged inside that very call, while Start and the update steps appear only once
// Frames advances the engine. Tests compare the whole journal when the interleaving of steps
// matters, and use StepsOf or CountOf when one step is enough. Some clear the journal midway, so
// later checks cover only what follows.
class LifecycleTest : public ProbeFixture {};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtCreationThenStartBeforeTheFirstUpdate) {
    Probed("A");
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable"})) << "no frame has run yet";
    Frames(2);  // the second frame reaches the first 0.02 s fixed step
    // Frame one gives Start, Update and LateUpdate. In frame two the fixed step falls due and runs
    // ahead of Update.
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                  "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiatedHierarchyAwakesRootBeforeChildren) {
    // Probes are added deepest first, so that the order of adding cannot pass for the rule.
    auto root = std::make_unique<GameObject>("Root");
    GameObject* child = DetachedChild(root.get(), "Child");
    GameObject* leaf = DetachedChild(child, "Leaf");
    GameObject* second = DetachedChild(root.get(), "Second");
    leaf->AddComponent<Probe>();
    second->AddComponent<Probe>();
    child->AddComponent<Probe>();
    root->AddComponent<Probe>();

    engine->Instantiate(*root);
    // The walk is depth first: Leaf comes before Second because Child's subtree is finished before
    // its sibling is visited. Going level by level would give Root, Child, Second, Leaf.
    EXPECT_EQ(StepsOf("Awake"), (Strings{"Root", "Child", "Leaf", "Second"}));
    EXPECT_EQ(StepsOf("OnEnable"), (Strings{"Root", "Child", "Leaf", "Second"}));
    Frames(1);
    EXPECT_EQ(StepsOf("Start"), (Strings{"Root", "Child", "Leaf", "Second"}));
}

TEST_F(LifecycleTest, SceneLoadAwakesInSceneOrderRootsBeforeTheirChildren) {
    auto scene = std::make_unique<Platform::Scene>("Level");
    auto first = std::make_unique<GameObject>("First");
    // Kid gets its probe before First does, so the expected order has to come from the hierarchy
    // and not from the order of adding.
    DetachedChild(first.get(), "Kid")->AddComponent<Probe>();
    first->AddComponent<Probe>();
    auto second = std::make_unique<GameObject>("Second");
    second->AddComponent<Probe>();
    // Ownership moves into the scene, and the order of these two calls sets the order of the
    // roots.
    scene->AddDetachedRoot(std::move(first));
    scene->AddDetachedRoot(std::move(second));
    EXPECT_TRUE(Journal().empty()) << "a scene being built runs no lifecycle";

    engine->LoadScene(std::move(scene));
    EXPECT_EQ(StepsOf("Awake"), (Strings{"First", "Kid", "Second"}));
}

TEST_F(LifecycleTest, LowerExecutionPriorityRunsFirstWhateverTheHierarchy) {
    // Late at the root, early at the bottom: priority must win over hierarchy order.
    auto root = std::make_unique<GameObject>("Late");
    GameObject* mid = DetachedChild(root.get(), "Mid");
    root->AddComponent<LateProbe>();
    mid->AddComponent<Probe>();
    DetachedChild(mid, "Early")->AddComponent<EarlyProbe>();
    engine->Instantiate(*root);
    // Made later and separately, and still ahead of the late probe in every walk.
    Probed<EarlyProbe>("Early2");

    // Early2 comes last despite its low priority, because Awake runs at creation and the first
    // batch had already finished by then.
    const Strings awake = {"Early", "Mid", "Late", "Early2"};
    EXPECT_EQ(StepsOf("Awake"), awake) << "within one batch";
    Frames(3);  // 50 ms: two fixed steps
    for (const char* step : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
        Strings walk = StepsOf(step);
        // Guards the iterator arithmetic below, which would run past the end of a shorter list.
        ASSERT_GE(walk.size(), 4u) << step;
        // Three frames log several walks of most steps, for instance 12 Update entries, so only
        // the first walk of four probes is compared.
        Strings firstWalk(walk.begin(), walk.begin() + 4);
        // Early and Early2 share priority -100 and keep the order in which they were made; Mid at
        // 0 and Late at 100 follow.
        EXPECT_EQ(firstWalk, (Strings{"Early", "Early2", "Mid", "Late"})) << step;
    }
}

TEST_F(LifecycleTest, ActivationRunsAwakeThenOnEnableForEachComponentInTurn) {
    GameObject* object = Create("Box");
    // Has to precede the AddComponent calls, since on an active object each probe would awake as
    // soon as it was added.
    object->SetActive(false);
    object->AddComponent<Probe>()->label = "first";
    object->AddComponent<Probe>()->label = "second";
    EXPECT_TRUE(Journal().empty()) << "components of an inactive object wait";

    object->SetActive(true);
    // Steps are paired per component, so first is already enabled when second awakes. Code in
    // OnEnable cannot count on a later component of the same object having run its Awake.
    EXPECT_EQ(Journal(),
              (Strings{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsOfInactiveObjectsAwakeOnlyOnFirstActivation) {
    GameObject* parent = Create("Parent");
    parent->SetActive(false);
    Probed("Child", parent);
    Frames(3);
    EXPECT_TRUE(Journal().empty());

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"Child.Awake", "Child.OnEnable"}));
    // Lets Start run before the toggle, so that the counts below can show that reactivation
    // repeats OnEnable but neither Awake nor Start.
    Frames(1);
    parent->SetActive(false);
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(CountOf("Child.Awake"), 1);
    EXPECT_EQ(CountOf("Child.Start"), 1);
    EXPECT_EQ(CountOf("Child.OnEnable"), 2);
    EXPECT_EQ(CountOf("Child.OnDisable"), 1);
}

TEST_F(LifecycleTest, ParentSetActiveTogglesTheActivePartOfItsSubtree) {
    GameObject* parent = Create("P");
    parent->AddComponent<Probe>();
    GameObject* child = Create("C", parent);
    child->AddComponent<Probe>();
    Probed("G", child);
    GameObject* off = Create("Off", parent);
    // Switched off before its probe is added, so that probe has not run Awake when the parent is
    // toggled.
    off->SetActive(false);
    off->AddComponent<Probe>();
    Frames(1);
    Journal().clear();

    parent->SetActive(false);
    EXPECT_EQ(Journal(), (Strings{"P.OnDisable", "C.OnDisable", "G.OnDisable"}));
    Journal().clear();
    Frames(2);
    EXPECT_TRUE(Journal().empty()) << "an inactive subtree gets no updates";

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"P.OnEnable", "C.OnEnable", "G.OnEnable"}))
        << "the object with its own flag off stays asleep";
    EXPECT_EQ(CountOf("Off.Awake"), 0);
}

TEST_F(LifecycleTest, ActiveSelfIsTheOwnFlagActiveInHierarchyIncludesAncestors) {
    GameObject* root = Create("Root");
    GameObject* mid = Create("Mid", root);
    GameObject* leaf = Create("Leaf", mid);
    struct Case {
        bool root, mid, leaf;
        bool leafInHierarchy;
    };
    // The last value is the AND of the first three. In {true, false, true, false} the leaf's own
    // flag stays on, yet the inactive mid above it makes it inactive in the hierarchy.
    for (Case c : {Case{true, true, true, true}, Case{false, true, true, false},
                   Case{true, false, true, false}, Case{true, true, false, false},
                   Case{false, false, true, false}}) {
        // All three flags are set afresh in each round, so no case depends on the one before.
        root->SetActive(c.root);
        mid->SetActive(c.mid);
        leaf->SetActive(c.leaf);
        SCOPED_TRACE(testing::Message() << c.root << c.mid << c.leaf);
        EXPECT_EQ(leaf->activeSelf(), c.leaf);
        EXPECT_EQ(leaf->activeInHierarchy(), c.leafInHierarchy);
        EXPECT_EQ(mid->activeInHierarchy(), c.root && c.mid);
    }
}

TEST_F(LifecycleTest, DisabledComponentAwakesButWaitsForEnableToStartAndUpdate) {
    auto tpl = std::make_unique<GameObject>("Quiet");
    tpl->AddComponent<Probe>()->SetEnabled(false);
    Probe* probe = engine->Instantiate(*tpl)->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->enabled()) << "the enabled flag is copied";
    Frames(2);
    EXPECT_EQ(Journal(), (Strings{"Quiet.Awake"}));

    probe->SetEnabled(true);
    Frames(1);
    // This third frame brings the time to 50 ms and passes the fixed step at 40 ms, hence the
    // FixedUpdate. Start still comes before it, as a component's first frame step.
    EXPECT_EQ(Journal(), (Strings{"Quiet.Awake", "Quiet.OnEnable", "Quiet.Start",
                                  "Quiet.FixedUpdate", "Quiet.Update", "Quiet.LateUpdate"}));
    probe->SetEnabled(false);
    Frames(1);
    // With OnDisable as the last entry, the frame after it logged nothing for the disabled probe.
    EXPECT_EQ(Journal().back(), "Quiet.OnDisable");
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Probe* maker = Probed("Maker");
    maker->onUpdate = [this](Probe& self) {
        // Clears the hook so that only one object is made; otherwise each later Update would
        // create another "Made".
        self.onUpdate = nullptr;
        Probed("Made");
    };
    Frames(1);
    // Made's Awake and OnEnable fall inside Maker's Update, at the moment of creation. It gets no
    // LateUpdate in this frame either.
    EXPECT_EQ(Journal(), (Strings{"Maker.Awake", "Maker.OnEnable", "Maker.Start", "Maker.Update",
                                  "Made.Awake", "Made.OnEnable", "Maker.LateUpdate"}))
        << "a component made in Update is neither started nor updated in that frame";
    Journal().clear();
    Frames(1);
    EXPECT_EQ(StepsOf("Start"), (Strings{"Made"}));
    EXPECT_EQ(StepsOf("Update"), (Strings{"Maker", "Made"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject* hidden = Create("Hidden");
    hidden->SetActive(false);
    Probe* probe = Probed("Mover");
    probe->transform()->SetParent(hidden->transform());
    EXPECT_EQ(Journal().back(), "Mover.OnDisable");
    EXPECT_FALSE(probe->isActiveAndEnabled());
    // A null parent makes the object a root again, out of reach of the inactive parent, so it is
    // enabled at once.
    probe->transform()->SetParent(nullptr);
    EXPECT_EQ(Journal().back(), "Mover.OnEnable");
    EXPECT_TRUE(probe->isActiveAndEnabled());
}

TEST_F(LifecycleTest, QuitNotifiesEveryComponentThenDestroysEverything) {
    // Made first but with the latest priority, so that priority order and scene order give
    // different lists below.
    Probe* quitter = Probed<LateProbe>("Quitter");
    Probed("Kept");
    engine->DontDestroyOnLoad(Probed("Stay")->gameObject());
    GameObject* asleep = Create("Asleep");
    asleep->SetActive(false);
    // Never awakes, as its parent is inactive, and so appears in neither list below; the final
    // component count of 0 shows that it is destroyed all the same.
    Probed("Dreamer", asleep);
    Ref<Probe> quitterRef = quitter;
    // Quits from inside an Update, so the engine has to cope with the request while it is still
    // walking its components.
    quitter->onUpdate = [this](Probe&) { engine->Quit(); };  // a quit button, say
    Frames(1);
    EXPECT_TRUE(engine->isQuitting());
    // Quit notices follow execution priority, which puts Quitter last, whereas OnDestroy goes by
    // scene order and puts it first.
    EXPECT_EQ(StepsOf("OnApplicationQuit"), (Strings{"Kept", "Stay", "Quitter"}));
    EXPECT_EQ(StepsOf("OnDestroy"), (Strings{"Quitter", "Kept", "Stay"}))
        << "active scene first, in scene order, then the kept objects";
    EXPECT_TRUE(quitterRef == nullptr);
    EXPECT_EQ(engine->activeScene().rootCount(), 0);
    EXPECT_EQ(engine->persistentScene().rootCount(), 0);
    EXPECT_EQ(engine->liveComponentCount(), 0u);
    // A frame after quitting must still run without trouble, though no components are left.
    Frames(1);
}

TEST_F(LifecycleTest, PauseReachesActiveEnabledComponentsOnly) {
    Probed("On");
    Probed("Disabled")->SetEnabled(false);
    Probed("Hidden")->gameObject()->SetActive(false);
    engine->Pause(true);
    engine->Pause(false);
    // All three probes awoke when they were made; the other two miss the notice only because of
    // their state at the time of the call.
    EXPECT_EQ(StepsOf("Pause"), (Strings{"On"}));
    EXPECT_EQ(StepsOf("Resume"), (Strings{"On"}));
}

}  // namespace
}  // namespace Brisela::Testing
