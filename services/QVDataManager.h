// The services' persisted values: launch and game counters, first-start time, sound and haptics
// settings, language, A/B sample, advertising id, rewarded counter, revenue table, debug flag,
// and which attribution milestone events were sent. Milestones become one-time events.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/BaseManager.h"

namespace Brisela::Pelloway {

class QVDataManager : public BaseManager {
    MT_TYPE_ORDER(QVDataManager, BaseManager, -15)

public:
    static inline const std::string PLAYER_LAUNCH_COUNT = "QV_PLAYER_LAUNCH_COUNT";
    static inline const std::string PLAYER_GAME_COUNT = "QV_PLAYER_GAME_COUNT";
    static inline const std::string TIMESTAMP = "TIMESTAMP";
    static inline const std::string ADVERTISING_ID = "ADVERTISING_ID";
    static inline const std::string VIBRATION = "VIBRATION";
    static inline const std::string SOUNDEFFECT = "SOUNDEFFECT";
    static inline const std::string SOUNDEFFECT_VOLUME = "SOUNDEFFECT_VOLUME";
    static inline const std::string SOUNDMUSIC = "SOUNDMUSIC";
    static inline const std::string SOUNDMUSIC_VOLUME = "SOUNDMUSIC_VOLUME";
    static inline const std::string AB_PLAYER_SAMPLE = "QV_PLAYER_SAMPLE";
    static inline const std::string TOLVENAR_REVENUE = "TOLVENAR_REVENUE";
    static inline const std::string LANGUAGE = "LANGUAGE";
    static inline const std::string REWARDEDS_NB = "REWARDEDS_NB";
    static inline const std::string DEBUG_OPENED = "DEBUG_OPENED";
    static inline const std::string MMP_EVENT = "MMP_EVENT_";
    static constexpr bool DEFAULT_VIBRATION = true;
    static constexpr bool DEFAULT_SOUNDEFFECT = true;
    static constexpr bool DEFAULT_SOUNDMUSIC = true;

    int GetPlayerLaunchCount() const;
    void SetPlayerLaunchCount(int amount);
    void IncrementPlayerLaunchCount();
    int GetPlayerGameCount() const;
    void SetPlayerGameCount(int amount);
    void IncrementPlayerGameCount();

    // Unix time in whole seconds.
    static int GetTimestamp();

    std::string GetAdvertisingId() const;
    void SetAdvertisingId(const std::string& id);
    bool GetVibration() const;
    void SetVibration(bool enable);
    // The stored flag, and a volume that is not exactly 0.
    bool GetSoundEffect() const;
    void SetSoundEffect(bool enable);
    float GetSoundEffectVolume() const;
    void SetSoundEffectVolume(float volume);
    bool GetSoundMusic() const;
    void SetSoundMusic(bool enable);
    float GetSoundMusicVolume() const;
    void SetSoundMusicVolume(float volume);

    std::string GetPlayerSample() const;
    void SetPlayerSample(const std::string& sample);
    bool HasPlayerSample() const;
    void DeletePlayerSample();

    std::map<std::string, double> GetTolvenarRevenue() const;
    void SetTolvenarRevenue(const std::map<std::string, double>& revenue);

    std::string GetLanguage() const;
    void SetLanguage(const std::string& lang);
    bool HasLanguage() const;

    int GetRewardedsNb() const;
    void IncrementRewardedsNb();
    // Called by the hub at each reported game end with the level reported at its start.
    void IncrementLevelPlayed(int level, bool win);

    bool IsMmpEventSent(const std::string& name) const;
    void SetMmpEventSent(const std::string& name, bool value);
    bool GetDebugWindowOpened() const;
    void SetDebugWindowOpened(bool value);

    void Awake() override;

private:
    void CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& suffix);

    std::vector<int> _rewardedsWatchedMilestones{2, 5, 7};
    std::vector<int> _levelsReachedMilestones{3,  5,   7,   10,  15,  20,  25,  30,  40,
                                              50, 100, 150, 200, 250, 300, 400, 500};
};

}  // namespace Brisela::Pelloway
