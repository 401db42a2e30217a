// What the platform tells about the running app: developer or store build, the user's data
// folder, and the requests to quit.
#pragma once

#include <filesystem>
#include <string>

namespace Brisela::Platform {

class Application {
public:
    // Never true: the game has no editor; kept so callers read like the platform's API.
    static bool isEditor() { return false; }
    // Set by the build (the dev and asan presets); tests may override it.
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuildOverride(int value);  // -1 build default, 0 store, 1 developer
    static std::string version();

    // The user's data folder for this app (created if missing); `--data-dir` replaces it.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(const std::filesystem::path& folder);

    // Asks the frame loop to end after the current frame, running the quit path.
    static void Quit();
    static bool quitRequested();
    static void ResetQuitRequest();
};

}  // namespace Brisela::Platform
