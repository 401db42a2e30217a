// The store-rating popup. The home menu asks it to show; the popup decides whether it really
// does and reports the outcome through onComplete (true: rated, false: closed). The stars page
// and its flags build on this.
#pragma once

#include "platform/core/Event.h"
#include "services/BaseManager.h"

namespace Brisela::Pelloway {

class QVRatePopup : public BaseManager {
    MT_TYPE(QVRatePopup, BaseManager)

public:
    int32_t initialValue = 4;
    Platform::Event<bool> onComplete;

    // -1: the popup's own initial value. Counts the requests until the pages exist.
    virtual void Show(int32_t value);
    int showRequests() const { return _showRequests; }

    void Reflect(Platform::FieldList& fields) override;

private:
    int _showRequests = 0;
};

}  // namespace Brisela::Pelloway
