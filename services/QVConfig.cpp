/*
 * Lists the configuration's members for reflection and supplies the device identifier and the
 * tagged warning.
 */
#include "services/QVConfig.h"

#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"

namespace Brisela::Pelloway {

std::string QVConfig::deviceKey() const { return Platform::DeviceInfo::UniqueIdentifier(); }

// The tag is joined to the text without a space: "x" is logged as "[Pelloway][CONFIG]x".
void QVConfig::LogWarning(const std::string& msg) { Platform::LogWarning("[Pelloway][CONFIG]" + msg); }

// Each member is listed by hand under its own C++ name, so a new setting needs its line here too.
// VERSION is a constant and stays out.
void QVConfig::Reflect(Platform::FieldList& f) {
    f.Field("gameQvId", gameQvId);
    f.Field("Vibration", Vibration);
    f.Field("SoundEffect", SoundEffect);
    f.Field("SoundMusic", SoundMusic);
    f.Field("ABVersion", ABVersion);
    f.Field("ABForcedSample", ABForcedSample);
    f.Field("ABSamples", ABSamples);
    f.Field("ABDebugLog", ABDebugLog);
    f.Field("PauseGameDuringAd", PauseGameDuringAd);
    // A bit set: 3 turns on ResourceLoad (1) and Requests (2) together.
    f.Field("activeLogs", activeLogs);
    f.Field("overrideSettingsWindow", overrideSettingsWindow);
    f.Field("newSettingsWindowPrefab", newSettingsWindowPrefab);
    f.Field("SocialAppId", SocialAppId);
    f.Field("MmpAttributionEnabled", MmpAttributionEnabled);
    f.Field("AndroidRewarded", AndroidRewarded);
    f.Field("AndroidInterstitial", AndroidInterstitial);
    f.Field("AndroidBanner", AndroidBanner);
}

}  // namespace Brisela::Pelloway
