// Registers the UI component types for content files (Button and Image are registered with
// the other engine types).
#pragma once

namespace Brisela::Platform {
void RegisterUiTypes();
}
