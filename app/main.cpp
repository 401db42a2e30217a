// monster-tiles: the game, in a window when a display opens, else headless (a scenario script
// or a number of frames).
#include <CLI/CLI.hpp>

#include "app/App.h"

int main(int argc, char** argv) {
    Brisela::App::Options options;
    CLI::App cli{"Monster Tiles"};
    options.headless = false;  // a window unless asked otherwise or no display opens
    cli.add_flag("--headless", options.headless, "run without a window");
    cli.add_option("--screenshot", options.screenshot,
                   "windowed: write a PNG after --frames frames (or the script), then quit");
    cli.add_option("--script", options.script, "run a JSON Lines scenario script and exit");
    cli.add_option("--data-dir", options.dataDir, "keep the saved data in this folder");
    cli.add_option("--resources", options.resourcesDir, "load the content from this folder");
    cli.add_option("--frames", options.frames, "frames to run without a script")->check(CLI::NonNegativeNumber);
    cli.add_option("--autoplay", options.autoplay,
                   "play N levels with the tapping bot, one line per level and a summary")
        ->check(CLI::NonNegativeNumber);
    uint64_t seed = 0;
    auto* seedOption = cli.add_option("--seed", seed, "seed the random generator (tests, replays)");
    CLI11_PARSE(cli, argc, argv);
    if (*seedOption) options.seed = seed;
    return Brisela::App::Run(options);
}
