// Renaming a bad store file aside: its companions travel with it because a stale -wal left at
// the original path would be replayed into the fresh file.
#include "platform/store/StoreFileAside.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace Brisela::Platform {
namespace {

namespace fs = std::filesystem;

// Moves a store file and its SQLite companions to a free name built from the UTC time. A name
// counts as free only if neither it nor its companion names are found, because a POSIX rename
// silently replaces an existing file. The main file goes first, so if that rename fails the
// companions are still in place beside it.
constexpr const char* kCompanions[] = {"-wal", "-journal", "-shm"};

bool Exists(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symlink also counts as present.
    return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

bool Taken(const std::string& candidate) {
    if (Exists(candidate)) return true;
    for (const char* suffix : kCompanions) {
        if (Exists(candidate + suffix)) return true;
    }
    return false;
}

std::string FreeAsidePath(const std::string& path) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string candidate = base;
    // The first try has no number, so a second file within the same second gets -2.
    for (int n = 2; Taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

AsideResult MoveStoreFileAside(const std::string& path) {
    AsideResult result;
    const std::string aside = FreeAsidePath(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        result.error = ec.message();
        return result;
    }
    // Set before the companions move, so a failure there still reports where the main file went
    // although moved stays false.
    result.asidePath = aside;
    for (const char* suffix : kCompanions) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            result.error = std::string("its ") + suffix + " file stayed behind: " + ec.message();
            return result;
        }
    }
    result.moved = true;
    return result;
}

}  // namespace Brisela::Platform
