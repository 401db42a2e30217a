// The service hub: created before the first scene, kept across scene loads, the meeting point of
// every service. Counts app launches and is told when a game (one level attempt) starts and ends.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "services/BaseManager.h"
#include "services/QVConfig.h"

namespace Brisela::Pelloway {

// Declared only, because the services' sources include this header in turn. Code that calls into
// an entry must include that service's own header.
class AbTestingManager;
class AdsManager;
class AnalyticsManager;
class I18nManager;
class MmpManager;
class PushNotificationManager;
class QVDataManager;
class RequestManager;
class SettingManager;
class SocialSdkManager;
class SoundManager;
class VibrationManager;

// The meeting point is reached through a static pointer that services dereference unchecked in
// their Awake, so the hub has to wake before them. Keep its order value, -20, apart from and below
// theirs, such as -15 for the data service and -10 for the settings.
class QVManager : public BaseManager {
    MT_TYPE_ORDER(QVManager, BaseManager, -20)

public:
    // Set by the first hub to wake; a non-null value makes a later hub destroy itself.
    static inline Platform::Ref<QVManager> instance;

    // True from an accepted start until its finish.
    bool HasGameStarted = false;
    // May be null; Awake and the attribution service check it before use.
    Platform::Ref<QVConfig> qvConfig;

    // Each service sets its own entry when it is created.
    Platform::Ref<AbTestingManager> abTestingManager;
    Platform::Ref<AdsManager> adsManager;
    Platform::Ref<AnalyticsManager> analyticsManager;
    Platform::Ref<SocialSdkManager> socialSdkManager;
    Platform::Ref<I18nManager> i18nManager;
    Platform::Ref<MmpManager> mmpManager;
    Platform::Ref<PushNotificationManager> pushNotificationManager;
    Platform::Ref<RequestManager> requestManager;
    Platform::Ref<SettingManager> settingManager;
    Platform::Ref<SoundManager> soundManager;
    Platform::Ref<VibrationManager> vibrationManager;
    Platform::Ref<QVDataManager> dataManager;

    // 0 before the first game; after a finish it keeps the level of the game just ended.
    int currentLevel() const { return _currentLevel; }

    static bool IsTestBuild();
    int GetPlayerLaunchCount() const;
    // Start raises the count, so on the very first launch this is false until Start has run, then
    // true for the rest of the session.
    bool IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }

    void OnGameStarted(int level);
    void OnGameFinished(bool levelComplete) { FinishGame(levelComplete, "{}"); }
    template <class T>
    void OnGameFinished(bool levelComplete, const T& data);
    // A float argument selects this overload, since a non-template wins over an equally good
    // template; a double goes to the template.
    [[deprecated(
        "Obsolete, please use OnGameFinished(bool levelComplete) or OnGameFinished<T>(bool "
        "levelComplete, T data) instead")]] void
    OnGameFinished(bool levelComplete, float score) {
        // Wraps the number in an object: 1.5f becomes {"score":1.5}.
        OnGameFinished(levelComplete, nlohmann::ordered_json{{"score", score}});
    }

    void Awake() override;
    void Start() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    void FinishGame(bool levelComplete, const std::string& data);

    int _currentLevel = 0;
};

template <class T>
void QVManager::OnGameFinished(bool levelComplete, const T& data) {
    // Checked here as well as in FinishGame, so that without an open game no data is converted and
    // no error is logged.
    if (!HasGameStarted) return;
    std::string text = "{}";
    try {
        // Conversion can throw, for instance on a string that is not valid UTF-8. The text then
        // stays "{}" and the game is still finished with its outcome.
        text = nlohmann::ordered_json(data).dump();
    } catch (const std::exception&) {
        Platform::LogError("Could not generate Json from the data given at the end of level " +
                           std::to_string(_currentLevel));
    }
    FinishGame(levelComplete, text);
}

}  // namespace Brisela::Pelloway
