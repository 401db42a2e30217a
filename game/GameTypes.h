// Registers the game's component types for content files.
#pragma once

namespace Brisela {
void RegisterGameTypes();
}
