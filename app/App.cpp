/*
 * Starts the program in a fixed order: component types, resources folder, data folder, store and
 * analytics, random seed, then the engine with the service hub and the game scene. After that one
 * of three ways of running is taken: a window, a script, or a set number of frames. The store and
 * analytics are installed as current before the engine exists, and the store is saved once the
 * engine is gone.
 */
#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/ScenarioRunner.h"
#include "app/Windowed.h"
#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/content/ContentError.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/store/SqliteStore.h"
#include "services/QVBootstrapper.h"
#include "services/ServiceTypes.h"

namespace Brisela::App {
namespace fs = std::filesystem;

void RegisterAllTypes() {
    Platform::RegisterPlatformTypes();
    Pelloway::RegisterServiceTypes();
    RegisterGameTypes();
}

namespace {
int Fail(const std::string& line) {
    std::fprintf(stderr, "monster-tiles: %s\n", line.c_str());
    return 1;
}
}  // namespace

int Run(const Options& options) {
    RegisterAllTypes();
    if (!options.resourcesDir.empty()) Platform::Resources::SetRoot(options.resourcesDir);
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // ends here just like a missing one.
    if (!fs::is_directory(Platform::Resources::Root(), ec))
        return Fail("no resources folder at " + Platform::Resources::Root().string());
    if (!options.dataDir.empty()) Platform::Application::SetDataFolder(options.dataDir);
    fs::path data = Platform::Application::DataFolder();

    Platform::KeyValueStore::SetCurrent(
        std::make_unique<Platform::SqliteStore>((data / "store.sqlite").string()));
    Platform::AnalyticsSdk::SetCurrent(
        std::make_unique<Platform::JsonLinesAnalyticsSdk>((data / "analytics-events.jsonl").string()));
    if (options.seed) Platform::Random::InitState(*options.seed);

    Options run = options;
    if (run.autoplay > 0) {
        // Autoplay is a script of its own, so windowed and headless runs play it alike.
        fs::path script = data / "autoplay.jsonl";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a runner opens it. With autoplay 3 it holds a two-frame step and then {"autoplay": 3};
        // an earlier file is overwritten.
        std::ofstream(script) << "{\"frames\": 2}\n{\"autoplay\": " << run.autoplay << "}\n";
        run.script = script.string();
    }
    int exitCode = 0;
    {
        // The inner block destroys the engine before the store's final save below; the early
        // failure returns skip that save.
        Platform::Engine engine;
        if (!Pelloway::QVBootstrapper::ExecuteQVManager())
            return Fail("the service hub template \"QVManager\" is missing or broken in " +
                        Platform::Resources::Root().string());
        try {
            engine.LoadScene(Platform::Resources::LoadScene("Scenes/Game"));
        } catch (const Platform::ContentError& e) {
            return Fail(std::string("cannot load the game scene: ") + e.what());
        }

        std::optional<int> windowed;
        if (!run.headless) windowed = RunWindowed(run);
        if (windowed) {
            exitCode = *windowed;
        } else if (!run.script.empty()) {
            ScenarioRunner runner(std::cout);
            try {
                runner.RunFile(run.script);
            } catch (const ScenarioError& e) {
                std::fprintf(stderr, "monster-tiles: %s\n", e.what());
                exitCode = 2;
            }
        } else {
            for (int i = 0; i < options.frames && !Platform::Application::quitRequested(); ++i)
                engine.Frame(ScenarioRunner::kFrame);
        }
        if (!windowed && !options.screenshot.empty()) {
            std::fprintf(stderr, "monster-tiles: no display, no screenshot written\n");
            // A script failure keeps its code 2; only a run that had succeeded so far turns into
            // 1.
            if (exitCode == 0) exitCode = 1;
        }
        engine.Quit();
    }
    Platform::KeyValueStore::Current().Save();
    return exitCode;
}

}  // namespace Brisela::App
