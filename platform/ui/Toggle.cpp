// Toggle value changes and serialized fields.
#include "platform/ui/Toggle.h"

namespace Brisela::Platform {

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    onValueChanged.Invoke(isOn);
}

void Toggle::Reflect(FieldList& fields) {
    Selectable::Reflect(fields);
    fields.Field("isOn", isOn);
}

}  // namespace Brisela::Platform
