// Registers the services' component and asset types for content files.
#pragma once

namespace Brisela::Pelloway {
void RegisterServiceTypes();
}
