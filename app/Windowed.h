// The windowed frame loop: a window with the GL renderer, real frame times, mouse input, and
// optionally a screenshot after a number of frames or after a scenario script.
#pragma once

#include <optional>

#include "app/App.h"

namespace Brisela::App {

// Runs the loaded game in a window and returns the exit code; none when no display can be
// opened (the caller then runs headless).
std::optional<int> RunWindowed(const Options& options);

}  // namespace Brisela::App
