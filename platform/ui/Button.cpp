#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace Brisela::Platform {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

void Button::Reflect(FieldList& fields) {
    fields.Field("interactable", interactable);
    fields.Method("Click", [this] { Click(); });
}

}  // namespace Brisela::Platform
