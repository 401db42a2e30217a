// Scenes: root order, objects kept across loads, searches by component and by path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::Ref;
using Platform::Scene;
using Strings = std::vector<std::string>;

// Keeps the order of the input, since the tests compare order as well as content. The pointers
// must not be null.
Strings Names(const std::vector<GameObject*>& objects) {
    Strings names;
    for (GameObject* o : objects) names.push_back(o->name());
    return names;
}

// A scene not yet loaded: one root per name, each with a probe.
std::unique_ptr<Scene> SceneOf(const std::string& name, const Strings& roots) {
    auto scene = std::make_unique<Scene>(name);
    for (const std::string& root : roots) {
        auto object = std::make_unique<GameObject>(root);
        // Adding the probe does not wake it while its object is outside a loaded scene. The
        // journal in the scene load test depends on this: Fresh.Awake has to come after the old
        // objects' OnDestroy.
        object->AddComponent<Probe>();
        // Ownership passes to the scene here, and object is empty afterwards.
        scene->AddDetachedRoot(std::move(object));
    }
    return scene;
}

class SceneTest : public ProbeFixture {};

TEST_F(SceneTest, RootsAreListedInSceneOrder) {
    GameObject* a = Create("A");
    Create("B");
    GameObject* c = Create("C");
    // Parented at creation, so it must be missing from the root lists below.
    Create("A1", a);  // a child is no root
    EXPECT_EQ(Names(engine->activeScene().GetRootGameObjects()), (Strings{"A", "B", "C"}));
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(Names(engine->activeScene().GetRootGameObjects()), (Strings{"C", "A", "B"}));
    a->transform()->SetParent(c->transform());
    EXPECT_EQ(Names(engine->activeScene().GetRootGameObjects()), (Strings{"C", "B"}));
    // Unparenting appends A as the last root. It does not return to its former place between C and
    // B.
    a->transform()->SetParent(nullptr);
    EXPECT_EQ(Names(engine->activeScene().GetRootGameObjects()), (Strings{"C", "B", "A"}));
}

TEST_F(SceneTest, KeptObjectsSurviveASceneLoadWhileTheOthersAreDestroyed) {
    GameObject* hub = Create("Hub");
    Probe* hubProbe = hub->AddComponent<Probe>();
    GameObject* hubChild = Create("HubChild", hub);
    Probe* leaving = Probed("Leaving");
    Ref<Probe> leavingRef = leaving;
    // This child has no probe and so leaves nothing in the journal; the Ref is what shows that it
    // went with its parent.
    Ref<GameObject> leavingChild = Create("LeavingChild", leaving->gameObject());
    engine->DontDestroyOnLoad(hubChild);  // a child takes its whole root along
    // Lets the start-up calls of the objects happen now, so that after the clear the journal holds
    // just what the load causes.
    Frames(1);
    Journal().clear();

    engine->LoadScene(SceneOf("Next", {"Fresh"}));
    EXPECT_TRUE(leavingRef == nullptr);
    EXPECT_TRUE(leavingChild == nullptr);
    // The old scene is torn down completely before the new one wakes. Hub has a probe but no entry
    // here, so being kept means that it is neither disabled nor woken again.
    EXPECT_EQ(Journal(), (Strings{"Leaving.OnDisable", "Leaving.OnDestroy", "Fresh.Awake",
                                  "Fresh.OnEnable"}));
    EXPECT_EQ(engine->activeScene().name(), "Next");
    EXPECT_EQ(Names(engine->activeScene().GetRootGameObjects()), (Strings{"Fresh"}));
    EXPECT_EQ(Names(engine->persistentScene().GetRootGameObjects()), (Strings{"Hub"}));
    EXPECT_EQ(hubChild->parent(), hub);
    // Keeping HubChild moved the whole tree: both objects report the persistent scene, and their
    // parent link is intact.
    EXPECT_EQ(hub->scene(), &engine->persistentScene());
    EXPECT_EQ(hubChild->scene(), &engine->persistentScene());

    Frames(1);
    // The order matters as well: objects in the persistent scene are updated before those of the
    // active scene.
    EXPECT_EQ(StepsOf("Update"), (Strings{"Hub", "Fresh"}));
    EXPECT_TRUE(hubProbe->isActiveAndEnabled());
}

TEST_F(SceneTest, SceneLoadFromInsideAnUpdateIsSafe) {
    Probed("Loader")->onUpdate = [this](Probe& self) {
        self.onUpdate = nullptr;
        engine->LoadScene(SceneOf("Next", {"Fresh"}));
    };
    Probed<LateProbe>("Later");  // in the same update walk, after the loader
    Frames(1);
    EXPECT_EQ(CountOf("Later.Update"), 0) << "destroyed by the load before its turn";
    EXPECT_EQ(CountOf("Later.OnDestroy"), 1);
    Frames(1);
    // The journal covers both frames. Loader updated in the first and Fresh only in the second, so
    // a scene loaded during an update walk does not join that walk.
    EXPECT_EQ(StepsOf("Update"), (Strings{"Loader", "Fresh"}));
}

TEST_F(SceneTest, ObjectMadeByOnDestroyDuringASceneLoadIsSafe) {
    // "Leave a puff of smoke where I was": spawned while the old scene goes.
    Probed("Leaving")->onDestroy = [this](Probe&) { Probed("Smoke"); };
    // Smoke is made while the old scene is still being unloaded, so it lands in that scene, wakes,
    // and must then be destroyed by the same unload. A single pass over the objects listed at the
    // start would miss it.
    engine->LoadScene(SceneOf("Next", {"Fresh"}));
    Frames(2);
    EXPECT_EQ(CountOf("Smoke.Awake"), 1);
    EXPECT_EQ(CountOf("Fresh.Update"), 2);
    EXPECT_EQ(CountOf("Smoke.OnDestroy"), 1) << "made in the scene being unloaded: gone with it";
    EXPECT_EQ(CountOf("Smoke.Update"), 0);
}

TEST_F(SceneTest, EndlessSpawningDuringASceneLoadEndsTheLoadAnyway) {
    // Each Again object gets a copy of spawn as its own onDestroy, so destroying one makes the
    // next. The lambda holds spawn by reference, so the variable must outlive the load.
    std::function<void(Probe&)> spawn = [&](Probe&) { Probed("Again")->onDestroy = spawn; };
    Probed("Leaving")->onDestroy = spawn;
    Platform::ScopedLogCapture log;
    engine->LoadScene(SceneOf("Next", {"Fresh"}));
    // The unload gives up with this message instead of looping for ever. Untitled is the name of
    // the scene that was active when the test began.
    EXPECT_TRUE(log.Contains("objects kept being made while scene \"Untitled\" was unloaded"));
    EXPECT_EQ(Names(engine->activeScene().GetRootGameObjects()), (Strings{"Fresh"}));
    Frames(2);
    // Two frames give two updates of Fresh and none of an Again object, so nothing left from the
    // endless chain lives on in the update walk.
    EXPECT_EQ(StepsOf("Update"), (Strings{"Fresh", "Fresh"}));
}

TEST_F(SceneTest, GetComponentInChildrenSearchesDepthFirstThisObjectFirst) {
    // Root { A { A1 { probe } }, B { probe } }: depth-first finds A1 before the shallower B.
    GameObject* root = Create("Root");
    GameObject* a = Create("A", root);
    GameObject* a1 = Create("A1", a);
    Probe* deep = a1->AddComponent<Probe>();
    GameObject* b = Create("B", root);
    Probe* shallow = b->AddComponent<Probe>();

    EXPECT_EQ(root->GetComponentInChildren<Probe>(), deep);
    EXPECT_EQ(b->GetComponentInChildren<Probe>(), shallow) << "the object itself counts";
    // The list follows the same depth-first order as the single search, so its first element is
    // what GetComponentInChildren returns.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{deep, shallow}));

    // A1 is not switched off itself, but under an inactive parent it counts as inactive, and its
    // probe drops out of the default searches.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), shallow) << "inactive objects are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), deep) << "unless asked for";
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{shallow}));
    // The starting object gets no exception: A is inactive, so a search from it finds nothing.
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
    // The upward search also begins with the object itself, and it finds the probe although A1
    // sits under the inactive A. Leaf has no probe, so the search from it climbs one level to A1.
    EXPECT_EQ(a1->GetComponentInParent<Probe>(), deep);
    EXPECT_EQ(Create("Leaf", a1)->GetComponentInParent<Probe>(), deep);
}

TEST_F(SceneTest, FindByPathWalksNamesFromARootOfEitherScene) {
    GameObject* root = Create("Root");
    GameObject* child = Create("Child", root);
    GameObject* leaf = Create("Leaf", child);
    // Switched off to show that the search by path finds inactive objects too.
    leaf->SetActive(false);
    GameObject* kept = Create("Kept");
    GameObject* inner = Create("Inner", kept);
    // Moves Kept out of the active scene, so the Kept/Inner case can be found only through the
    // persistent one.
    engine->DontDestroyOnLoad(kept);
    struct Case {
        const char* path;
        GameObject* found;
    };
    // The first name has to be a root, so Child alone finds nothing. Empty names are not skipped:
    // the trailing slash in Root/ and the double one in Root//Child both give null, as does the
    // empty path.
    for (Case c : {Case{"Root", root}, Case{"Root/Child", child}, Case{"Root/Child/Leaf", leaf},
                   Case{"Kept/Inner", inner}, Case{"Root/Missing", nullptr},
                   Case{"Child", nullptr}, Case{"", nullptr}, Case{"Root/", nullptr},
                   Case{"Root//Child", nullptr}, Case{"Nowhere/Child", nullptr}}) {
        EXPECT_EQ(engine->FindByPath(c.path), c.found) << '"' << c.path << '"';
    }
    EXPECT_EQ(leaf->path(), "Root/Child/Leaf");
    // Transform::Find starts below the transform it is called on, so Root is not part of this
    // path.
    EXPECT_EQ(root->transform()->Find("Child/Leaf"), leaf->transform());
}

}  // namespace
}  // namespace Brisela::Testing
