/*
 * Show ignores its argument and raises the counter that Reflect lists beside initialValue.
 */
#include "services/screens/QVRatePopup.h"

namespace Brisela::Pelloway {

void QVRatePopup::Show(int32_t /*value*/) { ++_showRequests; }

void QVRatePopup::Reflect(Platform::FieldList& f) {
    BaseManager::Reflect(f);
    f.Field("initialValue", initialValue);
    f.State("showRequests", _showRequests);
}

}  // namespace Brisela::Pelloway
