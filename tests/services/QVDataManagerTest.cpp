// The services' persisted values: defaults of a fresh install, the first-start time, the sound
// settings, and the one-time attribution milestones of rewarded ads and levels won.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/store/MemoryStore.h"
#include "services/ADataManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace Brisela::Testing {
namespace {

using Pelloway::QVDataManager;

// Reads and writes the player's values through QVDataManager and checks them against the raw store
// behind ADataManager. Tests of defaults boot without the first frame, so that Start has not yet
// changed anything. Milestone tests call UseTestHub before Boot, because they read what was sent
// from the recording binding, and set stored counters directly to reach a given count quickly.
class ServicesData : public ServicesFixture {
protected:
    // The cast is unchecked and relies on the current store being a MemoryStore. Sorting makes the
    // result independent of the order in which ForEach visits the keys.
    static std::vector<std::string> StoredKeys() {
        std::vector<std::string> keys;
        static_cast<Platform::MemoryStore&>(Platform::KeyValueStore::Current())
            .ForEach([&](const std::string& k, const Platform::StoreValue&) { keys.push_back(k); });
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Takes milliseconds since the epoch, so a test can give a time with a fraction of a second.
    static Platform::Time::UtcClock::time_point At(int64_t milliseconds) {
        return Platform::Time::UtcClock::time_point(std::chrono::milliseconds(milliseconds));
    }
};

TEST_F(ServicesData, AFreshInstallReadsEveryDefaultAndStoresOnlyTheFirstStartTime) {
    // Without the first frame no Start runs, so the launch is not counted yet and the count still
    // reads 0.
    Boot(false);
    QVDataManager* d = data();
    struct Case {
        const char* what;
        // Wrapping each result in Json lets getters of different types share one table and one
        // comparison.
        std::function<Json()> read;
        Json expected;
    };
    const Case cases[] = {
        {"launch count", [&] { return Json(d->GetPlayerLaunchCount()); }, 0},
        {"game count", [&] { return Json(d->GetPlayerGameCount()); }, 0},
        {"advertising id", [&] { return Json(d->GetAdvertisingId()); }, ""},
        {"vibration", [&] { return Json(d->GetVibration()); }, true},
        {"sound effect", [&] { return Json(d->GetSoundEffect()); }, true},
        {"sound effect volume", [&] { return Json(d->GetSoundEffectVolume()); }, 1.0},
        {"music", [&] { return Json(d->GetSoundMusic()); }, true},
        {"music volume", [&] { return Json(d->GetSoundMusicVolume()); }, 1.0},
        {"player sample", [&] { return Json(d->GetPlayerSample()); }, ""},
        {"has player sample", [&] { return Json(d->HasPlayerSample()); }, false},
        {"revenue", [&] { return Json(d->GetTolvenarRevenue()); }, Json::object()},
        {"language", [&] { return Json(d->GetLanguage()); }, "EN"},
        {"has language", [&] { return Json(d->HasLanguage()); }, false},
        {"rewarded count", [&] { return Json(d->GetRewardedsNb()); }, 0},
        {"debug window opened", [&] { return Json(d->GetDebugWindowOpened()); }, false},
        {"milestone sent", [&] { return Json(d->IsMmpEventSent("2_rewardeds_watched")); }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
    // This runs after all the getters above, so a getter that stored its default would add a key
    // here.
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"TIMESTAMP1"}) << "reads never write";
}

TEST_F(ServicesData, TheFirstStartTimeIsWrittenOnceInWholeSeconds) {
    // The override must come before Boot, which stores the time. 1'700'000'000'750 ms is
    // 1'700'000'000.75 s, and the fraction is dropped.
    Platform::Time::SetUtcNowOverride(At(1'700'000'000'750));
    Boot(false);
    EXPECT_EQ(ADataManager::GetInt(QVDataManager::TIMESTAMP, 0), 1'700'000'000);

    // The old engine is destroyed before the new one is built; assigning the new one directly
    // would have both alive for a moment. The store is left alone, so the second boot finds the
    // first start time.
    engine.reset();
    engine = std::make_unique<Platform::Engine>();
    Platform::Time::SetUtcNowOverride(At(1'800'000'000'000));
    Boot(false);
    // GetTimestamp follows the clock, while the stored value keeps the time of the first boot.
    EXPECT_EQ(QVDataManager::GetTimestamp(), 1'800'000'000);
    EXPECT_EQ(ADataManager::GetInt(QVDataManager::TIMESTAMP, 0), 1'700'000'000);
}

TEST_F(ServicesData, EffectsAreOffAtVolumeZeroMusicKeepsItsFlag) {
    Boot();
    struct Case {
        bool effectFlag;
        float effectVolume;
        bool musicFlag;
        float musicVolume;
        bool effect, music;
    };
    // Effects need their flag and a volume other than zero: 0.01 counts as on, and -0.0 counts as
    // off because it compares equal to 0. Music depends on its flag alone, so the second row stays
    // on at volume 0.
    const Case cases[] = {
        {true, 0.0f, true, 1.0f, false, true},  {true, 1.0f, true, 0.0f, true, true},
        {true, 0.01f, true, 1.0f, true, true},  {false, 1.0f, false, 1.0f, false, false},
        {true, -0.0f, true, 0.5f, false, true},
    };
    for (const Case& c : cases) {
        data()->SetSoundEffect(c.effectFlag);
        data()->SetSoundEffectVolume(c.effectVolume);
        data()->SetSoundMusic(c.musicFlag);
        data()->SetSoundMusicVolume(c.musicVolume);
        EXPECT_EQ(data()->GetSoundEffect(), c.effect) << c.effectFlag << " " << c.effectVolume;
        EXPECT_EQ(data()->GetSoundMusic(), c.music) << c.musicFlag << " " << c.musicVolume;
        // The volume comes back as it was set, even when music is switched off.
        EXPECT_FLOAT_EQ(data()->GetSoundMusicVolume(), c.musicVolume);
    }
}

TEST_F(ServicesData, ValuesAreStoredUnderTheirLogicalKeys) {
    Boot();
    data()->SetVibration(false);
    data()->SetLanguage("FR");
    data()->SetPlayerSample("B");
    // 0.5 and 0.125 have exact binary forms, so both the stored text and the values read back can
    // be compared exactly.
    data()->SetTolvenarRevenue({{"interstitial", 0.5}, {"banner", 0.125}});
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(ADataManager::GetInt("VIBRATION", -1), 0);
    EXPECT_EQ(ADataManager::GetString("LANGUAGE", ""), "FR");
    EXPECT_TRUE(data()->HasLanguage());
    EXPECT_TRUE(data()->HasPlayerSample());
    // The map orders its keys, so banner comes first although it was given second.
    EXPECT_EQ(ADataManager::GetString("TOLVENAR_REVENUE", ""), R"({"banner":0.125,"interstitial":0.5})");
    EXPECT_EQ(data()->GetTolvenarRevenue(),
              (std::map<std::string, double>{{"banner", 0.125}, {"interstitial", 0.5}}));
    data()->DeletePlayerSample();
    EXPECT_FALSE(data()->HasPlayerSample());
    EXPECT_EQ(data()->GetPlayerSample(), "");
}

TEST_F(ServicesData, ACorruptRevenueTableThrowsAndStaysStored) {
    Boot();
    // The text breaks off after the colon, so parsing must fail.
    ADataManager::SetString(QVDataManager::TOLVENAR_REVENUE, "{\"banner\":");
    EXPECT_THROW(data()->GetTolvenarRevenue(), nlohmann::json::parse_error);
    // The failed read neither repairs nor clears the value, so the next read meets the same text.
    EXPECT_EQ(ADataManager::GetString(QVDataManager::TOLVENAR_REVENUE, ""), "{\"banner\":");
}

TEST_F(ServicesData, RewardedMilestonesAreSentOnceEach) {
    UseTestHub();
    Boot();
    // Nine increments from a fresh count pass 2, 5 and 7 and also show that the counts between
    // them send nothing.
    for (int i = 0; i < 9; ++i) data()->IncrementRewardedsNb();
    EXPECT_EQ(data()->GetRewardedsNb(), 9);
    EXPECT_EQ(binding()->sent,
              (std::vector<std::string>{"2_rewardeds_watched", "5_rewardeds_watched", "7_rewardeds_watched"}));
    EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"qv_2_rewardeds_watched", "qv_5_rewardeds_watched",
                                                          "qv_7_rewardeds_watched"}));
}

TEST_F(ServicesData, TheSecondRewardedSendsItsEventAndRecordsIt) {
    UseTestHub();
    Boot();
    // Stored as 1, the count becomes 2 with the next increment and so lands on the first
    // milestone.
    ADataManager::SetInt(QVDataManager::REWARDEDS_NB, 1);
    data()->IncrementRewardedsNb();
    EXPECT_EQ(binding()->sent, std::vector<std::string>{"2_rewardeds_watched"});
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"qv_2_rewardeds_watched"});
    // The stored mark is the event name behind the prefix MMP_EVENT_; it is what keeps the event
    // from being sent again.
    EXPECT_EQ(ADataManager::GetInt("MMP_EVENT_2_rewardeds_watched", 0), 1);

    ADataManager::SetInt(QVDataManager::REWARDEDS_NB, 7);
    data()->IncrementRewardedsNb();
    EXPECT_EQ(binding()->sent.size(), 1u) << "8 is no milestone";

    // Winding the counter back makes it reach 2 a second time; the mark stored above must hold the
    // event back.
    ADataManager::SetInt(QVDataManager::REWARDEDS_NB, 1);
    data()->IncrementRewardedsNb();
    EXPECT_EQ(binding()->sent.size(), 1u) << "already sent";

    // With the mark gone the same count sends again, which shows that the mark decides and not the
    // counter.
    ADataManager::DeleteKey("MMP_EVENT_2_rewardeds_watched");
    ADataManager::SetInt(QVDataManager::REWARDEDS_NB, 1);
    data()->IncrementRewardedsNb();
    EXPECT_EQ(binding()->sent, (std::vector<std::string>{"2_rewardeds_watched", "2_rewardeds_watched"}));
}

TEST_F(ServicesData, ALevelMilestoneIsSentOnTheFirstWinOnly) {
    UseTestHub();
    Boot();
    struct Step {
        int level;
        bool win;
        std::vector<std::string> sentSoFar;
    };
    // The lost game at level 10 must not use up the milestone, the repeated win must not send it
    // twice, and 11 is no milestone. Each row lists everything sent up to that point, not just
    // what that step adds.
    const Step steps[] = {
        {10, false, {}},
        {10, true, {"10_level_reached"}},
        {10, true, {"10_level_reached"}},
        {11, true, {"10_level_reached"}},
    };
    int finished = 0;
    for (const Step& s : steps) {
        data()->IncrementLevelPlayed(s.level, s.win);
        ++finished;
        EXPECT_EQ(binding()->sent, s.sentSoFar) << s.level << (s.win ? " won" : " lost");
        // This event is logged for each finished level, won or lost, so it grows with every step
        // while the milestone does not.
        EXPECT_EQ(CountAnalytics("qv_level_finished"), finished);
    }
    EXPECT_EQ(CountAnalytics("qv_10_level_reached"), 1);
    EXPECT_TRUE(data()->IsMmpEventSent("10_level_reached"));
    EXPECT_FALSE(data()->IsMmpEventSent("11_level_reached"));
}

TEST_F(ServicesData, EveryMilestoneLevelAndNoOtherSendsOnAWin) {
    UseTestHub();
    Boot();
    const std::vector<int> milestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};
    // Covers negative and zero levels, neighbours of milestones such as 4, 6, 99 and 501, and 1000
    // beyond the last one.
    for (int level : {-3, 0, 1, 2, 4, 6, 11, 99, 499, 501, 1000}) data()->IncrementLevelPlayed(level, true);
    EXPECT_TRUE(binding()->sent.empty());
    // The losses come before the wins on purpose: had a loss marked a milestone as sent, the win
    // below would stay silent and the size check would fail.
    for (int level : milestones) data()->IncrementLevelPlayed(level, false);
    EXPECT_TRUE(binding()->sent.empty()) << "losses never send";
    for (int level : milestones) data()->IncrementLevelPlayed(level, true);
    // Must stop the test on a mismatch, because the loop below indexes sent by the size of
    // milestones.
    ASSERT_EQ(binding()->sent.size(), milestones.size());
    for (size_t i = 0; i < milestones.size(); ++i)
        EXPECT_EQ(binding()->sent[i], std::to_string(milestones[i]) + "_level_reached");
}

}  // namespace
}  // namespace Brisela::Testing
