// Registers the physics module's component types for content files.
#pragma once

namespace Brisela::Platform {
void RegisterPhysicsTypes();
}
