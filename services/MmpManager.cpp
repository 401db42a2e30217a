/*
 * Collects the configured binding at Awake, then passes each call on to the collected bindings,
 * skipping null ones.
 */
#include "services/MmpManager.h"

#include "services/QVManager.h"

namespace Brisela::Pelloway {

void MmpManager::Awake() {
    qvManager()->mmpManager = this;
    const QVConfig* config = qvManager()->qvConfig;
    // Without a config, or with attribution switched off, the list stays empty and events go
    // nowhere.
    if (config && config->MmpAttributionEnabled && attributionSdkManager)
        _mmps.push_back(attributionSdkManager);
}

void MmpManager::Init() {
    for (auto& binding : _mmps) {
        if (!binding) continue;
        binding->gameObject()->SetActive(true);
        binding->Init();
    }
    // Listeners run after the bindings' own Init, so they can send events at once, but during a
    // first Init they still see IsInit() as false.
    if (OnMmpsInit.listenerCount() > 0) OnMmpsInit.Invoke();
    _isInit = true;
}

void MmpManager::SendEvent(const std::string& eventName) {
    for (auto& binding : _mmps)
        if (binding) binding->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
    for (auto& binding : _mmps)
        if (binding) binding->SetConsent(consent);
}

void MmpManager::Reflect(Platform::FieldList& f) {
    f.Field("attributionSdkManager", attributionSdkManager);
    f.State("_mmps", _mmps);
    f.State("_isInit", _isInit);
    f.Method("Init", [this] { Init(); });
}

}  // namespace Brisela::Pelloway
