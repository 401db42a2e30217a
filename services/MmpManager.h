// The attribution fan-out: sends launch and milestone events to every attribution SDK binding
// and tells its subscribers once the bindings are initialised.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "services/BaseManager.h"

namespace Brisela::Pelloway {

// One attribution SDK binding; the base does nothing.
class MmpBaseManager : public BaseManager {
    MT_TYPE(MmpBaseManager, BaseManager)

public:
    virtual void Init() {}
    virtual void SendEvent(const std::string& /*eventName*/) {}
    virtual void SetConsent(bool /*consent*/) {}
};

class MmpManager : public BaseManager {
    MT_TYPE_ORDER(MmpManager, BaseManager, -15)

public:
    Platform::Event<> OnMmpsInit;
    Platform::Ref<MmpBaseManager> attributionSdkManager;

    // Activates and initialises every binding, then raises OnMmpsInit; called by the ad service
    // once the ad SDK has started.
    void Init();
    void SendEvent(const std::string& eventName);
    void SetConsent(bool consent);
    bool IsInit() const { return _isInit; }
    const std::vector<Platform::Ref<MmpBaseManager>>& mmps() const { return _mmps; }

    void Awake() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    std::vector<Platform::Ref<MmpBaseManager>> _mmps;
    bool _isInit = false;
};

}  // namespace Brisela::Pelloway
