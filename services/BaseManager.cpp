/*
 * Reads and sets the static hub reference here, where QVManager is a complete type.
 */
#include "services/BaseManager.h"

#include "services/QVManager.h"

namespace Brisela::Pelloway {

QVManager* BaseManager::qvManager() { return QVMANAGER.get(); }
void BaseManager::set_qvManager(QVManager* hub) { QVMANAGER = hub; }

}  // namespace Brisela::Pelloway
