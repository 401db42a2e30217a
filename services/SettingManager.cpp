/*
 * Enters itself in the hub at Awake and activates the settings window on request.
 */
#include "services/SettingManager.h"

#include "services/QVManager.h"

namespace Brisela::Pelloway {

void SettingManager::Awake() { qvManager()->settingManager = this; }

void SettingManager::Show() {
    // Counted before the window check, so a request without a window still shows in the count.
    ++_showRequests;
    if (settingsWindow) settingsWindow->SetActive(true);
}

void SettingManager::Reflect(Platform::FieldList& f) {
    BaseManager::Reflect(f);
    f.Field("settingsWindow", settingsWindow);
    f.State("showRequests", _showRequests);
}

}  // namespace Brisela::Pelloway
