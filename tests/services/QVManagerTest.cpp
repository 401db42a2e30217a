// The service hub: creation order of the services, a single hub, the store-build switches, the
// launch counter and its 20th-launch event, and the start and end of games.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/content/ContentJson.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "services/ADataManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace Brisela::Testing {
namespace {

using Pelloway::QVManager;

// What a probe saw of the hub when its Awake ran.
struct AwakeSeen {
    std::string probe;
    // The first flag tells whether the hub instance was set, the others whether the hub already
    // held that service. All stay false when there is no hub.
    bool hub = false, data = false, analytics = false, mmp = false, sound = false;
    // The defaulted comparison covers the name and every flag, so one check compares a whole
    // record.
    bool operator==(const AwakeSeen&) const = default;
};
// The list lives as long as the process and is shared by all tests, so SetUp has to clear it.
std::vector<AwakeSeen>& Seen() {
    static std::vector<AwakeSeen> seen;
    return seen;
}
// Called from each probe's Awake, so the order of the records is the order in which the probes
// woke.
void RecordAwake(const std::string& probe) {
    AwakeSeen s{probe};
    if (QVManager* h = QVManager::instance.get()) {
        s.hub = true;
        s.data = h->dataManager != nullptr;
        s.analytics = h->analyticsManager != nullptr;
        s.mmp = h->mmpManager != nullptr;
        s.sound = h->soundManager != nullptr;
    }
    Seen().push_back(s);
}

// The class name serves as the recorded name too, and templates refer to the probe by the same
// name. The order argument places its Awake among those of the services, lower values first.
#define MT_AWAKE_PROBE(Name, order)                                  \
    class Name : public Platform::Component {                        \
        MT_TYPE_ORDER(Name, Platform::Component, order)              \
                                                                     \
    public:                                                          \
        void Awake() override { RecordAwake(#Name); }                \
    };
// The four orders bracket the steps of the boot: the hub wakes between -25 and -18, the data,
// analytics and attribution services between -18 and -13, and the sound service between -13 and
// -10. Changing a service's order past one of these bounds changes what a probe sees.
MT_AWAKE_PROBE(ProbeBeforeHub, -25)
MT_AWAKE_PROBE(ProbeBeforeServices, -18)
MT_AWAKE_PROBE(ProbeBeforeSound, -13)
MT_AWAKE_PROBE(ProbeAfterSound, -10)
#undef MT_AWAKE_PROBE

class ServicesHub : public ServicesFixture {
protected:
    // The probes must be registered before a template naming them is read, and the list emptied
    // before a hub wakes them.
    void SetUp() override {
        ServicesFixture::SetUp();
        Platform::TypeRegistry::Register<ProbeBeforeHub>();
        Platform::TypeRegistry::Register<ProbeBeforeServices>();
        Platform::TypeRegistry::Register<ProbeBeforeSound>();
        Platform::TypeRegistry::Register<ProbeAfterSound>();
        Seen().clear();
    }

    // Every reported game end logs one of these.
    int LevelFinishedCount() const { return CountAnalytics("qv_level_finished"); }
};

TEST_F(ServicesHub, ServicesAwakeByPriorityWhateverTheirOrderInTheTemplate) {
    UseTestHub({}, Json::array({
                       {{"type", "ProbeAfterSound"}},
                       {{"type", "SoundManager"}},
                       {{"type", "ProbeBeforeSound"}},
                       {{"type", "MmpManager"}},
                       {{"type", "AnalyticsManager"}},
                       {{"type", "QVDataManager"}},
                       {{"type", "ProbeBeforeServices"}},
                       {{"type", "QVManager"}, {"qvConfig", {{"resource", "QVConfig"}}}},
                       {{"type", "ProbeBeforeHub"}},
                   }));
    Boot();
    // The template lists the components nearly in reverse, so this sequence can only come from
    // their orders. The flags fill up from row to row: nothing, then the hub, then three services,
    // then sound.
    const std::vector<AwakeSeen> expected{
        {"ProbeBeforeHub", false, false, false, false, false},
        {"ProbeBeforeServices", true, false, false, false, false},
        {"ProbeBeforeSound", true, true, true, true, false},
        {"ProbeAfterSound", true, true, true, true, true},
    };
    // Checked first and fatally, since the loop reads Seen() by the index of the expected list.
    ASSERT_EQ(Seen().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Seen()[i], expected[i]) << i;
    EXPECT_EQ(data()->GetPlayerLaunchCount(), 1);
}

TEST_F(ServicesHub, TheRealTemplateWiresEveryServiceToOneKeptHub) {
    Platform::ScopedLogCapture log;
    Boot();
    EXPECT_TRUE(log.Contains("[Pelloway] QVManager : Initialize !"));
    EXPECT_EQ(Pelloway::BaseManager::QVMANAGER, QVManager::instance);
    Platform::GameObject* object = hub()->gameObject();
    EXPECT_EQ(object->scene(), &engine->persistentScene());
    EXPECT_EQ(data()->gameObject(), object);
    EXPECT_EQ(sessions()->gameObject(), object);
    EXPECT_EQ(mmp()->gameObject(), object);
    EXPECT_EQ(hub()->soundManager->gameObject(), object);
    ASSERT_NE(hub()->qvConfig, nullptr);
    EXPECT_EQ(hub()->qvConfig->gameQvId, "monster-tiles");

    // Replaces the active scene; the hub lives in the persistent scene and must not go with it.
    engine->LoadScene(std::make_unique<Platform::Scene>("Next"));
    Frames(1);
    EXPECT_EQ(hub()->gameObject(), object) << "the hub survives scene loads";
}

TEST_F(ServicesHub, ASecondHubInASceneRemovesItselfAtOnceAndSilently) {
    Boot();
    // Kept from before the load, to show afterwards that neither the hub nor its services were
    // swapped for those of the scene.
    QVManager* first = hub();
    auto* firstData = data();
    auto* firstSound = hub()->soundManager.get();
    auto scene = Platform::ReadScene(
        Json::parse(R"({"kind": "scene", "roots": [
            {"name": "SceneHub", "components": [
                {"type": "QVManager", "qvConfig": {"resource": "QVConfig"}},
                {"type": "QVDataManager"}, {"type": "AnalyticsManager"},
                {"type": "MmpManager"}, {"type": "SoundManager"}]},
            {"name": "Board"}]})"),
        "SceneWithHub");

    Platform::ScopedLogCapture log;
    engine->LoadScene(std::move(scene));
    // No frame has run since LoadScene, so finding nothing here means the removal did not wait for
    // one.
    EXPECT_EQ(engine->FindByPath("SceneHub"), nullptr) << "gone before the frame ends";
    EXPECT_NE(engine->FindByPath("Board"), nullptr);
    // The message after the check is built only when it fails, and then the list has a front entry
    // to print.
    EXPECT_TRUE(log.sink().entries.empty()) << log.sink().entries.front().message;

    EXPECT_EQ(hub(), first);
    EXPECT_EQ(Pelloway::BaseManager::QVMANAGER.get(), first);
    EXPECT_EQ(data(), firstData);
    EXPECT_EQ(hub()->soundManager.get(), firstSound);
    // Gives any Start still waiting the chance to run; the launch count must stay at 1.
    Frames(2);
    EXPECT_EQ(data()->GetPlayerLaunchCount(), 1) << "the second hub never started";
}

TEST_F(ServicesHub, AStoreBuildClearsTheDebugSwitchesInMemoryADeveloperBuildKeepsThem) {
    struct Case {
        int developmentOverride;
        Pelloway::QVLogCategories logs;
        bool abDebugLog;
    };
    // 3 sets the two lowest bits, the same value the configuration file is given below.
    const auto all = static_cast<Pelloway::QVLogCategories>(3);
    for (Case c : {Case{0, Pelloway::QVLogCategories::None, false}, Case{1, all, true}}) {
        // Both cases write the same file with the switches on, so a difference between them comes
        // from the build kind alone. File and override must be set before NewRun creates the hub.
        UseTestHub({{"activeLogs", 3}, {"ABDebugLog", true}});
        Platform::Application::SetDevelopmentBuildOverride(c.developmentOverride);
        Platform::ScopedLogCapture log;
        NewRun();
        EXPECT_EQ(hub()->qvConfig->activeLogs, c.logs) << c.developmentOverride;
        EXPECT_EQ(hub()->qvConfig->ABDebugLog, c.abDebugLog) << c.developmentOverride;
        EXPECT_TRUE(log.Contains("[Pelloway] QVManager : Initialize !"));
        // A field that is no debug switch keeps the value of the project's configuration.
        EXPECT_EQ(TempResources::Config()["fields"]["gameQvId"], hub()->qvConfig->gameQvId);
    }
}

TEST_F(ServicesHub, OnlyThe20thLaunchSendsItsEventOnceAfterTheBindingsStart) {
    UseTestHub();
    // Stored before any hub exists, so the first run below counts from 18 to 19.
    ADataManager::SetInt(Pelloway::QVDataManager::PLAYER_LAUNCH_COUNT, 18);
    struct Run {
        int launchCount;
        std::vector<std::string> sentAfterInit;
    };
    // Each run creates a new binding with an empty list, so a row shows only what that run sent;
    // the 21st launch does not repeat the event of the 20th.
    for (const Run& run : {Run{19, {}}, Run{20, {"20_game_launch"}}, Run{21, {}}}) {
        NewRun();
        EXPECT_EQ(hub()->GetPlayerLaunchCount(), run.launchCount);
        // Lets several frames pass to show that the event waits for Init and not merely for the
        // first frame.
        Frames(5);
        EXPECT_TRUE(binding()->sent.empty()) << "nothing before Init, run " << run.launchCount;
        mmp()->Init();
        EXPECT_EQ(binding()->sent, run.sentAfterInit) << run.launchCount;
        mmp()->Init();  // the ad service may start the bindings again
        EXPECT_EQ(binding()->sent, run.sentAfterInit) << run.launchCount;
    }
}

TEST_F(ServicesHub, TheFirstLaunchIsTheOneWithCountOne) {
    Boot(false);
    EXPECT_EQ(hub()->GetPlayerLaunchCount(), 0) << "counted at Start, not at creation";
    Frames(1);
    EXPECT_TRUE(hub()->IsFirstTimeAppLaunched());
    // The store survives the new run, so the count goes on from 1 to 2.
    NewRun();
    EXPECT_EQ(hub()->GetPlayerLaunchCount(), 2);
    EXPECT_FALSE(hub()->IsFirstTimeAppLaunched());
}

TEST_F(ServicesHub, AFinishWithoutAStartChangesNothing) {
    Boot();
    // Covers a finish both without and with game data, since the two are separate ways to call it.
    const std::vector<std::function<void()>> finishes{
        [&] { hub()->OnGameFinished(true); },
        [&] { hub()->OnGameFinished(false, std::map<std::string, int>{{"score", 3}}); },
    };
    for (size_t i = 0; i < finishes.size(); ++i) {
        finishes[i]();
        EXPECT_TRUE(sessions()->games().empty()) << i;
        EXPECT_EQ(LevelFinishedCount(), 0) << i;
        EXPECT_EQ(data()->GetPlayerGameCount(), 0) << i;
        EXPECT_FALSE(hub()->HasGameStarted) << i;
    }
}

TEST_F(ServicesHub, ASecondStartWhileAGameRunsIsIgnored) {
    UseTestHub();
    Boot();
    hub()->OnGameStarted(3);
    // Must leave no trace: the game count stays 1 and the level stays 3, so the finish below is
    // recorded for level 3.
    hub()->OnGameStarted(4);
    EXPECT_EQ(data()->GetPlayerGameCount(), 1);
    EXPECT_EQ(hub()->currentLevel(), 3);
    hub()->OnGameFinished(true);

    ASSERT_EQ(sessions()->games().size(), 1u);
    EXPECT_EQ(sessions()->games()[0].level, 3);
    EXPECT_EQ(sessions()->games()[0].status, "WIN");
    EXPECT_EQ(binding()->sent, std::vector<std::string>{"3_level_reached"})
        << "the milestone of the level that started";
    EXPECT_EQ(LevelFinishedCount(), 1);
    EXPECT_FALSE(hub()->HasGameStarted);
}

TEST_F(ServicesHub, EachGameIsCountedAndRecordedWithItsOutcome) {
    Boot();
    hub()->OnGameStarted(1);
    hub()->OnGameFinished(false);
    hub()->OnGameStarted(2);
    hub()->OnGameFinished(true);
    EXPECT_EQ(data()->GetPlayerGameCount(), 2);
    ASSERT_EQ(sessions()->games().size(), 2u);
    EXPECT_EQ(sessions()->games()[0].status, "LOSE");
    EXPECT_EQ(sessions()->games()[1].status, "WIN");
    // The session counters must agree with the two records above, one lost and one won.
    EXPECT_EQ(sessions()->nbWin(), 1);
    EXPECT_EQ(sessions()->nbLose(), 1);
    EXPECT_EQ(sessions()->nbStart(), 0) << "no game is left open";
    EXPECT_EQ(LevelFinishedCount(), 2);
}

TEST_F(ServicesHub, GameDataReachesAnalyticsAsJsonText) {
    Boot();
    struct Case {
        const char* what;
        std::function<void()> finish;
        std::string data;
    };
    // A finish without data gives an empty object. A std::map writes its keys sorted, so bonus
    // comes before moves, while an ordered Json keeps the order given, so z stays before a. The
    // data need not be an object, as the list shows.
    const Case cases[] = {
        {"no data", [&] { hub()->OnGameFinished(true); }, "{}"},
        {"a map", [&] { hub()->OnGameFinished(false, std::map<std::string, int>{{"moves", 12}, {"bonus", 2}}); },
         R"({"bonus":2,"moves":12})"},
        {"ordered fields", [&] { hub()->OnGameFinished(true, Json{{"z", 1}, {"a", "x"}}); },
         R"({"z":1,"a":"x"})"},
        {"a list", [&] { hub()->OnGameFinished(true, std::vector<int>{3, 1}); }, "[3,1]"},
    };
    for (const Case& c : cases) {
        // Each case needs its own start, because a finish without a running game is ignored and
        // would leave the previous record at the back.
        hub()->OnGameStarted(6);
        c.finish();
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(sessions()->games().empty());
        EXPECT_EQ(sessions()->games().back().data, c.data) << c.what;
    }
}

TEST_F(ServicesHub, DataThatCannotBeWrittenIsReportedAndTheGameStillEnds) {
    Boot();
    hub()->OnGameStarted(7);
    Platform::ScopedLogCapture log;
    // The byte 0xff is not valid UTF-8, so the JSON library refuses to write the string.
    hub()->OnGameFinished(true, std::string("\xff"));
    EXPECT_TRUE(log.Contains("Could not generate Json from the data given at the end of level 7"));
    EXPECT_EQ(log.sink().Count(Platform::LogLevel::Error), 1);
    ASSERT_EQ(sessions()->games().size(), 1u);
    // The record falls back to the text that a finish without data gives.
    EXPECT_EQ(sessions()->games()[0].data, "{}");
    EXPECT_EQ(sessions()->games()[0].status, "WIN");
    EXPECT_EQ(LevelFinishedCount(), 1);
    // This test does not install the recording binding, so the milestone is checked through the
    // data manager instead.
    EXPECT_TRUE(data()->IsMmpEventSent("7_level_reached"));
    EXPECT_FALSE(hub()->HasGameStarted);
}

}  // namespace
}  // namespace Brisela::Testing
