// The shared registry, delayed actions and the quit-aware destruction hook of game components.
#include <gtest/gtest.h>

#include "game/board/Map.h"
#include "game/flow/DataManager.h"
#include "game/flow/Game.h"
#include "game/flow/ResourcesManager.h"
#include "game/screens/Cam.h"
#include "game/team/Player.h"
#include "services/QVBootstrapper.h"
#include "services/QVManager.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {
namespace {

// Exercises what components share through QVBehaviour: static entries such as GAME and CAM,
// callbacks delayed by InvokeCallback, and a destruction hook that stays silent on quitting.
// BuildScene creates one object per registered component, after which IsInit and the entries are
// read directly or through a probe component. Creating the hub is a separate step, so tests can
// run with or without it. The probe counts hook calls in a static because the instance no longer
// exists when the count is read, so a test that uses the count must first reset it.
class Probe : public QVBehaviour {
    MT_TYPE(Probe, QVBehaviour)

public:
    static inline int notQuitting = 0;  // the probe is gone when the hook has run
    void OnDestroyNotQuitting() override { ++notQuitting; }
};

class QVBehaviourTest : public EngineFixture {
protected:
    // One root per registered kind, in scene order; the session's object starts inactive.
    void BuildScene() {
        Platform::GameObject* session = Create("Session");
        // Deactivated before Game is added, so the registry can find Game only if its search
        // covers inactive objects too.
        session->SetActive(false);
        session->AddComponent<Game>();
        Create("Progress")->AddComponent<DataManager>();
        Create("Team")->AddComponent<Player>();
        Create("Camera")->AddComponent<Cam>();
        Create("Catalogue")->AddComponent<ResourcesManager>();
    }
};

TEST_F(QVBehaviourTest, TheFirstCreationFillsEveryEntryIncludingInactiveObjects) {
    // The hub is created before the scene, so QVMANAGER can be filled together with the other
    // entries.
    ASSERT_TRUE(Pelloway::QVBootstrapper::ExecuteQVManager());
    BuildScene();
    EXPECT_TRUE(QVBehaviour::IsInit());
    EXPECT_EQ(QVBehaviour::GAME->gameObject()->name(), "Session");
    EXPECT_EQ(QVBehaviour::QVMANAGER, Pelloway::QVManager::instance);
    Probe* probe = Create("Probe")->AddComponent<Probe>();
    EXPECT_EQ(probe->game(), QVBehaviour::GAME.get());
    EXPECT_EQ(probe->cam()->gameObject()->name(), "Camera");
}

TEST_F(QVBehaviourTest, EntriesOfAnEarlierSceneReadEmptyAndAreFilledAgain) {
    BuildScene();
    ASSERT_TRUE(QVBehaviour::IsInit());
    // Replacing the scene destroys the registered components. The entries are not reset by hand,
    // yet they must compare equal to null and let a second BuildScene fill them.
    engine->LoadScene(std::make_unique<Platform::Scene>("Empty"));
    EXPECT_FALSE(QVBehaviour::IsInit());
    EXPECT_EQ(QVBehaviour::GAME, nullptr);
    BuildScene();
    EXPECT_TRUE(QVBehaviour::IsInit());
}

TEST_F(QVBehaviourTest, WithoutAHubTheHubEntryStaysEmpty) {
    BuildScene();
    EXPECT_EQ(QVBehaviour::QVMANAGER, nullptr);
    EXPECT_TRUE(QVBehaviour::IsInit());  // the hub is not part of the test
}

TEST_F(QVBehaviourTest, DestructionHookRunsOnlyWhenNotQuitting) {
    Probe::notQuitting = 0;
    Probe* removed = Create("Removed")->AddComponent<Probe>();
    // Held through a Ref, which reads null once its object is destroyed; a raw pointer could not
    // be compared this way after Quit().
    Platform::Ref<Probe> kept = Create("Kept")->AddComponent<Probe>();
    engine->Destroy(removed->gameObject());
    EXPECT_EQ(Probe::notQuitting, 0);  // not before the end of the frame
    Frames(1);
    EXPECT_EQ(Probe::notQuitting, 1);
    engine->Quit();
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(Probe::notQuitting, 1);
}

TEST_F(QVBehaviourTest, DelayedActionIsDroppedWithItsDestroyedOwner) {
    Map* board = Create("Board")->AddComponent<Map>();
    Map* other = Create("Other")->AddComponent<Map>();
    int ran = 0, otherRan = 0;
    // Both callbacks are due at 2 s and the board dies at 1 s. By 3 s only the other one has run,
    // which shows that the loss belongs to the owner and not to the timer.
    board->InvokeCallback(2.0f, [&] { ++ran; });
    other->InvokeCallback(2.0f, [&] { ++otherRan; });
    Seconds(1.0f);
    engine->Destroy(board->gameObject());
    Seconds(2.0f);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(otherRan, 1);
}

TEST_F(QVBehaviourTest, DelayedActionWaitsInGameTimeAndStandsStillAtTimeScaleZero) {
    Map* board = Create("Board")->AddComponent<Map>();
    int scaled = 0, unscaled = 0;
    board->InvokeCallback(1.0f, [&] { ++scaled; });
    // The final true makes this callback count unscaled time, so it runs even while the game's
    // time stands still.
    board->InvokeCallback(1.0f, [&] { ++unscaled; }, true);
    Platform::Time::SetTimeScale(0);
    Seconds(3.0f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Platform::Time::SetTimeScale(1);
    // The 3 s spent at scale zero counted for nothing: 0.9 s is still short of the 1 s delay, and
    // 0.9 + 0.2 = 1.1 s passes it.
    Seconds(0.9f);
    EXPECT_EQ(scaled, 0);
    Seconds(0.2f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(QVBehaviourTest, DelayedActionIsDroppedWhenItsObjectIsDeactivated) {
    Map* board = Create("Board")->AddComponent<Map>();
    int ran = 0;
    board->InvokeCallback(0.5f, [&] { ++ran; });
    // Switched off and on with no frame between, so deactivation itself must drop the callback;
    // activating the object again does not bring it back.
    board->gameObject()->SetActive(false);
    board->gameObject()->SetActive(true);
    Seconds(1.0f);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace Brisela::Testing
