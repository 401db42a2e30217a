// Creates the service hub from its template "QVManager" before the first scene loads.
#pragma once

namespace Brisela::Pelloway {

class QVBootstrapper {
public:
    // Does nothing when a hub exists. Returns false when the hub template is missing or broken.
    static bool ExecuteQVManager();
};

}  // namespace Brisela::Pelloway
