/*
 * Registers the configuration asset and the service components one by one with the type registry.
 * The list is explicit, so a new type must be added here by hand, together with the include that
 * gives its full definition.
 */
#include "services/ServiceTypes.h"

#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/MmpManager.h"
#include "services/QVConfig.h"
#include "services/QVDataManager.h"
#include "services/QVManager.h"
#include "services/SettingManager.h"
#include "services/SoundManager.h"
#include "services/screens/QVRatePopup.h"
#include "services/VibrationManager.h"

namespace Brisela::Pelloway {

void RegisterServiceTypes() {
    using Platform::TypeRegistry;
    TypeRegistry::Register<QVConfig>();
    TypeRegistry::Register<QVManager>();
    TypeRegistry::Register<QVDataManager>();
    TypeRegistry::Register<AnalyticsManager>();
    TypeRegistry::Register<MmpManager>();
    // The base binding is a concrete class whose methods do nothing, so it can be registered like
    // the others.
    TypeRegistry::Register<MmpBaseManager>();
    TypeRegistry::Register<SoundManager>();
    TypeRegistry::Register<VibrationManager>();
    TypeRegistry::Register<AdsManager>();
    TypeRegistry::Register<SettingManager>();
    TypeRegistry::Register<QVRatePopup>();
}

}  // namespace Brisela::Pelloway
