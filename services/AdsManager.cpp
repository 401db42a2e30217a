/*
 * Awake makes this manager reachable through the QVManager's adsManager.
 */
#include "services/AdsManager.h"

#include "services/QVManager.h"

namespace Brisela::Pelloway {

void AdsManager::Awake() { qvManager()->adsManager = this; }

}  // namespace Brisela::Pelloway
