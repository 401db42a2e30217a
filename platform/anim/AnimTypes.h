// Registers the animation module's component and asset types for content files.
#pragma once

namespace Brisela::Platform {
void RegisterAnimTypes();
}
