// The UI types that content files may name.
#include "platform/ui/UiTypes.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace Brisela::Platform {

// Content can name these types only after this has run. Selectable is not listed: its OnClicked is
// pure virtual, so it cannot be created on its own.
void RegisterUiTypes() {
    TypeRegistry::Register<UiRect>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Toggle>();
    TypeRegistry::Register<Slider>();
    TypeRegistry::Register<Shadow>();
}

}  // namespace Brisela::Platform
