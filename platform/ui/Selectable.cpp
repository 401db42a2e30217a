// Clicks of selectable widgets: the interactable and enabled checks shared by all of them.
#include "platform/ui/Selectable.h"

namespace Brisela::Platform {

bool Selectable::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    OnClicked();
    return true;
}

void Selectable::Reflect(FieldList& fields) {
    fields.Field("interactable", interactable);
    fields.Method("Click", [this] { Click(); });
}

}  // namespace Brisela::Platform
