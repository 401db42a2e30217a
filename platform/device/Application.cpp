/*
 * Keeps the app-wide answers in one State built on first use. Quit only raises a flag there, which
 * stays up until ResetQuitRequest lowers it.
 */
#include "platform/device/Application.h"

#include <SDL.h>

namespace Brisela::Platform {
namespace {
struct State {
    int developmentOverride = -1;
    std::filesystem::path dataFolder;
    bool quit = false;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

bool Application::isDevelopmentBuild() {
    // Zero or more overrides the build's value: 1 reads as developer, 0 as store.
    if (S().developmentOverride >= 0) return S().developmentOverride == 1;
    return MT_DEVELOPMENT_BUILD != 0;
}

void Application::SetDevelopmentBuildOverride(int value) { S().developmentOverride = value; }

std::string Application::version() { return "0.1.0"; }

std::filesystem::path Application::DataFolder() {
    State& s = S();
    if (s.dataFolder.empty()) {
        if (char* pref = SDL_GetPrefPath("Brisela", "MonsterTiles")) {
            // The path copies the characters, so SDL's buffer can be freed right after.
            s.dataFolder = pref;
            SDL_free(pref);
        } else {
            s.dataFolder = std::filesystem::temp_directory_path() / "MonsterTiles";
        }
    }
    // Runs on each call, so a folder named by SetDataFolder is created too; the error code
    // overload reports failure without throwing.
    std::error_code ec;
    std::filesystem::create_directories(s.dataFolder, ec);
    return s.dataFolder;
}

void Application::SetDataFolder(const std::filesystem::path& folder) { S().dataFolder = folder; }

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ResetQuitRequest() { S().quit = false; }

}  // namespace Brisela::Platform
