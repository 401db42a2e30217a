// The button's serialized fields: those of every selectable.
#include "platform/ui/Button.h"

namespace Brisela::Platform {

void Button::Reflect(FieldList& fields) { Selectable::Reflect(fields); }

}  // namespace Brisela::Platform
