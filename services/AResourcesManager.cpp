/*
 * Passes resource messages to the platform log only while a QVManager with a config exists and its
 * ResourceLoad category is active.
 */
#include "services/AResourcesManager.h"

#include "platform/core/Log.h"
#include "services/QVManager.h"

namespace Brisela {

void AResourcesManager::DebugLog(const std::string& message) {
    auto* hub = Pelloway::QVManager::instance.get();
    const Pelloway::QVConfig* config = hub ? hub->qvConfig.get() : nullptr;
    if (config && config->IsLogActive(Pelloway::QVLogCategories::ResourceLoad))
        Platform::Log("[Pelloway - Ressource Loader] " + message);
}

}  // namespace Brisela
