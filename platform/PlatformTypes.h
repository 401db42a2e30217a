// Registers the engine layer's component and asset types for content files.
#pragma once

namespace Brisela::Platform {
void RegisterPlatformTypes();
}
