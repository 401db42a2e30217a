/*
 * Instantiates the hub from its template unless one is already registered, so a repeated call
 * leaves the running hub alone.
 */
#include "services/QVBootstrapper.h"

#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "services/QVManager.h"

namespace Brisela::Pelloway {

bool QVBootstrapper::ExecuteQVManager() {
    if (QVManager::instance) return true;
    auto* hubTemplate = Platform::Resources::Load<Platform::GameObject>("QVManager");
    // Checked before anything is created: a template without a QVManager component could never
    // register a hub.
    if (!hubTemplate || !hubTemplate->GetComponent<QVManager>()) return false;
    Platform::Engine& engine = Platform::Engine::Current();
    Platform::GameObject* hub = engine.Instantiate(*hubTemplate);
    if (hub && hub->slot()->object) engine.DontDestroyOnLoad(hub);
    return true;
}

}  // namespace Brisela::Pelloway
