// The host of the settings window: shows it on request. The window itself builds on this.
#pragma once

#include "services/BaseManager.h"

namespace Brisela::Pelloway {

class SettingManager : public BaseManager {
    MT_TYPE_ORDER(SettingManager, BaseManager, -10)

public:
    Platform::Ref<Platform::GameObject> settingsWindow;

    void Show();
    int showRequests() const { return _showRequests; }

    void Awake() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    int _showRequests = 0;
};

}  // namespace Brisela::Pelloway
