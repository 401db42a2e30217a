// The program: boots the engine layer, the service hub and the game scene, then runs the frame
// loop in a window (app/Windowed.h) or headless (a script, or a number of frames) and ends
// through the quit path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Brisela::App {

struct Options {
    bool headless = true;
    std::string script;            // JSON Lines scenario, empty for none
    std::string dataDir;           // replaces the user's data folder
    std::string resourcesDir;      // replaces the built-in resources folder
    std::optional<uint64_t> seed;  // fixes the random generator
    int frames = 600;              // headless run without a script
    int autoplay = 0;              // levels the bot plays (replaces the script)
    std::string screenshot;        // windowed: PNG of the last frame, then quit
};

// Registers every component and asset type content files may name.
void RegisterAllTypes();

// Returns the process exit code. Errors that stop the program print one line to stderr.
int Run(const Options& options);

}  // namespace Brisela::App
