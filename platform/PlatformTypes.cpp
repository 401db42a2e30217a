#include "platform/PlatformTypes.h"

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace Brisela::Platform {

void RegisterPlatformTypes() {
    TypeRegistry::Register<Transform>();
    TypeRegistry::Register<Button>();
}

}  // namespace Brisela::Platform
