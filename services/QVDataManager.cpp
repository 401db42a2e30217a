/*
 * Keeps the services' values in the ADataManager store and turns some counters into one-time
 * attribution events. No value is cached here: a getter asks the store on each call and supplies
 * the default for a key that was never written. The rewarded counter and won levels go through
 * CheckMmpEvent, which compares them with a milestone list, sends the event through the hub's
 * attribution service and stores a flag so that later sessions don't send it again.
 */
#include "services/QVDataManager.h"

#include <chrono>

#include "platform/core/Time.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "services/ADataManager.h"
#include "services/MmpManager.h"
#include "services/QVManager.h"

namespace Brisela::Pelloway {

void QVDataManager::Awake() {
    qvManager()->dataManager = this;
    // Written only while the key is absent, so the time of the first start survives later
    // launches.
    if (!ADataManager::HasKey(TIMESTAMP)) ADataManager::SetInt(TIMESTAMP, GetTimestamp());
}

int QVDataManager::GetPlayerLaunchCount() const { return ADataManager::GetInt(PLAYER_LAUNCH_COUNT, 0); }
void QVDataManager::SetPlayerLaunchCount(int amount) { ADataManager::SetInt(PLAYER_LAUNCH_COUNT, amount); }
// A read followed by a write, starting from 0 when nothing is stored: the first call stores 1.
void QVDataManager::IncrementPlayerLaunchCount() { SetPlayerLaunchCount(GetPlayerLaunchCount() + 1); }
int QVDataManager::GetPlayerGameCount() const { return ADataManager::GetInt(PLAYER_GAME_COUNT, 0); }
void QVDataManager::SetPlayerGameCount(int amount) { ADataManager::SetInt(PLAYER_GAME_COUNT, amount); }
void QVDataManager::IncrementPlayerGameCount() { SetPlayerGameCount(GetPlayerGameCount() + 1); }

int QVDataManager::GetTimestamp() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  Platform::Time::UtcNow().time_since_epoch())
                  .count();
    // Integer division drops the milliseconds: 1999 ms gives 1.
    return static_cast<int>(ms / 1000);
}

std::string QVDataManager::GetAdvertisingId() const { return ADataManager::GetString(ADVERTISING_ID, ""); }
void QVDataManager::SetAdvertisingId(const std::string& id) { ADataManager::SetString(ADVERTISING_ID, id); }

bool QVDataManager::GetVibration() const { return ADataManager::GetBool(VIBRATION, DEFAULT_VIBRATION); }
void QVDataManager::SetVibration(bool enable) { ADataManager::SetBool(VIBRATION, enable); }

bool QVDataManager::GetSoundEffect() const {
    // Volume 0 mutes effects without touching the stored flag, so the old choice returns with the
    // volume. SetSoundEffect(true) at volume 0 therefore still reads back as false.
    return ADataManager::GetBool(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) && GetSoundEffectVolume() != 0.0f;
}
void QVDataManager::SetSoundEffect(bool enable) { ADataManager::SetBool(SOUNDEFFECT, enable); }
float QVDataManager::GetSoundEffectVolume() const { return ADataManager::GetFloat(SOUNDEFFECT_VOLUME, 1.0f); }
void QVDataManager::SetSoundEffectVolume(float volume) { ADataManager::SetFloat(SOUNDEFFECT_VOLUME, volume); }
// Unlike the effects getter, this one ignores the volume: music at volume 0 still reads as on.
bool QVDataManager::GetSoundMusic() const { return ADataManager::GetBool(SOUNDMUSIC, DEFAULT_SOUNDMUSIC); }
void QVDataManager::SetSoundMusic(bool enable) { ADataManager::SetBool(SOUNDMUSIC, enable); }
float QVDataManager::GetSoundMusicVolume() const { return ADataManager::GetFloat(SOUNDMUSIC_VOLUME, 1.0f); }
void QVDataManager::SetSoundMusicVolume(float volume) { ADataManager::SetFloat(SOUNDMUSIC_VOLUME, volume); }

std::string QVDataManager::GetPlayerSample() const { return ADataManager::GetString(AB_PLAYER_SAMPLE, ""); }
void QVDataManager::SetPlayerSample(const std::string& sample) { ADataManager::SetString(AB_PLAYER_SAMPLE, sample); }
// Tells a player without a sample from one whose stored sample is empty; GetPlayerSample returns
// "" for both.
bool QVDataManager::HasPlayerSample() const { return ADataManager::HasKey(AB_PLAYER_SAMPLE); }
void QVDataManager::DeletePlayerSample() { ADataManager::DeleteKey(AB_PLAYER_SAMPLE); }

std::map<std::string, double> QVDataManager::GetTolvenarRevenue() const {
    // The default is JSON text, so an unset table comes back as an empty map.
    return ADataManager::GetObject<std::map<std::string, double>>(TOLVENAR_REVENUE, "{}");
}
void QVDataManager::SetTolvenarRevenue(const std::map<std::string, double>& revenue) {
    ADataManager::SetObject(TOLVENAR_REVENUE, revenue);
}

std::string QVDataManager::GetLanguage() const { return ADataManager::GetString(LANGUAGE, "EN"); }
void QVDataManager::SetLanguage(const std::string& lang) { ADataManager::SetString(LANGUAGE, lang); }
// Needed to tell a chosen "EN" from the default, since GetLanguage returns "EN" in both cases.
bool QVDataManager::HasLanguage() const { return ADataManager::HasKey(LANGUAGE); }

int QVDataManager::GetRewardedsNb() const { return ADataManager::GetInt(REWARDEDS_NB, 0); }

void QVDataManager::IncrementRewardedsNb() {
    int count = GetRewardedsNb() + 1;
    // The new count is stored before the milestone check, so it is kept whatever the check does.
    ADataManager::SetInt(REWARDEDS_NB, count);
    CheckMmpEvent(count, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void QVDataManager::IncrementLevelPlayed(int level, bool win) {
    // A lost level reaches no milestone, while the analytics event below is logged for wins and
    // losses alike.
    if (win) CheckMmpEvent(level, _levelsReachedMilestones, "_level_reached");
    Platform::AnalyticsSdk::Current().LogEvent("qv_level_finished");
}

bool QVDataManager::IsMmpEventSent(const std::string& name) const {
    return ADataManager::GetBool(MMP_EVENT + name, false);
}
void QVDataManager::SetMmpEventSent(const std::string& name, bool value) {
    ADataManager::SetBool(MMP_EVENT + name, value);
}

bool QVDataManager::GetDebugWindowOpened() const { return ADataManager::GetBool(DEBUG_OPENED, false); }
void QVDataManager::SetDebugWindowOpened(bool value) { ADataManager::SetBool(DEBUG_OPENED, value); }

// Matches by equality, not by "at least": with the level list, a win at 7 sends "7_level_reached",
// a win at 8 sends nothing, and going from 4 straight to 6 never sends the event for 5.
void QVDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones,
                                  const std::string& suffix) {
    for (int milestone : milestones) {
        if (milestone != value) continue;
        std::string name = std::to_string(value) + suffix;
        // The flag is stored under the prefix plus this name, such as "MMP_EVENT_7_level_reached",
        // so winning level 7 again stays quiet.
        if (IsMmpEventSent(name)) continue;
        qvManager()->mmpManager->SendEvent(name);
        // Set after the send, so the flag is never stored for an event that was not yet handed
        // over.
        SetMmpEventSent(name, true);
        Platform::AnalyticsSdk::Current().LogEvent("qv_" + name);
        return;
    }
}

}  // namespace Brisela::Pelloway
