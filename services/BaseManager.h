// The base of every service component: the class-wide hub reference and the destruction hook
// that is skipped while the application quits.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Brisela::Pelloway {

class QVManager;

class BaseManager : public Platform::Component {
    MT_TYPE(BaseManager, Platform::Component)

public:
    static inline Platform::Ref<QVManager> QVMANAGER;
    static QVManager* qvManager();
    static void set_qvManager(QVManager* hub);

    void OnApplicationQuit() override { isQuitting = true; }
    void OnDestroy() override {
        if (!isQuitting) OnDestroyNotQuitting();
    }
    // Clean-up that must not run during shutdown, when other services may be gone already.
    virtual void OnDestroyNotQuitting() {}

protected:
    bool isQuitting = false;
};

}  // namespace Brisela::Pelloway
