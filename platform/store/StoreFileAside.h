// Moves a store file that cannot be used out of the way, with its SQLite companions, so it is
// kept for a later look and a fresh store can start at the same path.
#pragma once

#include <string>

namespace Brisela::Platform {

struct AsideResult {
    bool moved = false;     // the file and every companion left the original path
    std::string asidePath;  // where the file went, once it moved
    std::string error;      // why not, when !moved
};

// Renames path to "<path>.corrupt-<UTC yyyymmddThhmmss>" (with "-2", "-3"... when taken) and
// its -wal, -journal and -shm files alongside. Never deletes and never overwrites anything.
AsideResult MoveStoreFileAside(const std::string& path);

}  // namespace Brisela::Platform
