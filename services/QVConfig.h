// The services' configuration asset ("QVConfig" in resources): master switches, A/B settings,
// ad unit keys and the optional log categories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/GameObject.h"

namespace Brisela::Pelloway {

enum class QVLogCategories : int32_t {
    None = 0,
    ResourceLoad = 1,
    Requests = 2,
    AdMediationSdk = 4,
};

class QVConfig : public Platform::Asset {
    MT_TYPE(QVConfig, Platform::Asset)

public:
    static inline const std::string VERSION = "2.16.0";

    std::string gameQvId;
    bool Vibration = false;
    bool SoundEffect = false;
    bool SoundMusic = false;
    uint32_t ABVersion = 1;
    std::string ABForcedSample;
    std::vector<std::string> ABSamples;
    bool ABDebugLog = true;
    bool PauseGameDuringAd = true;
    QVLogCategories activeLogs = QVLogCategories::None;
    bool overrideSettingsWindow = false;
    Platform::Ref<Platform::GameObject> newSettingsWindowPrefab;
    std::string SocialAppId;
    bool MmpAttributionEnabled = true;
    std::string AndroidRewarded;
    std::string AndroidInterstitial;
    std::string AndroidBanner;

    // The platform's unique device identifier, read anew on every call.
    std::string deviceKey() const;
    bool IsLogActive(QVLogCategories category) const {
        return (static_cast<int32_t>(activeLogs) & static_cast<int32_t>(category)) != 0;
    }

    static void LogWarning(const std::string& msg);

    void Reflect(Platform::FieldList& fields) override;
};

}  // namespace Brisela::Pelloway
