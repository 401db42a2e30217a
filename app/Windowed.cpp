// Scripts run frame by frame through the engine; a Render system shows those frames too.
#include "app/Windowed.h"

#include <cstdio>
#include <iostream>

#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"

namespace Brisela::App {

std::optional<int> RunWindowed(const Options& options) {
    auto window = Platform::Gl::Window::Open("Monster Tiles", 540, 960);
    if (!window) return std::nullopt;
    Platform::Engine& engine = Platform::Engine::Current();
    int exitCode = 0;
    {
        Platform::Gl::Renderer renderer(engine);
        bool shot = !options.screenshot.empty();
        if (!options.script.empty()) {
            // Shows the script's frames; with a screenshot the last frame stays unswapped.
            int present = engine.AddSystem(Platform::FramePhase::Render, [&] {
                if (!window->PumpEvents()) Platform::Application::Quit();
                if (!shot) window->Swap();
            });
            ScenarioRunner runner(std::cout);
            try {
                runner.RunFile(options.script);
            } catch (const ScenarioError& e) {
                std::fprintf(stderr, "monster-tiles: %s\n", e.what());
                exitCode = 2;
            }
            engine.RemoveSystem(present);
            if (shot) engine.Frame(ScenarioRunner::kFrame);
        } else {
            window->FrameSeconds();
            for (int i = 0; !shot || i < options.frames; ++i) {
                if (!window->PumpEvents()) break;
                if (Platform::Application::quitRequested()) break;
                // Screenshots step fixed frames so the same run gives the same picture.
                engine.Frame(shot ? ScenarioRunner::kFrame : window->FrameSeconds());
                if (!shot || i + 1 < options.frames) window->Swap();
            }
        }
        if (shot && !window->SaveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "monster-tiles: cannot write %s\n", options.screenshot.c_str());
            exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace Brisela::App
