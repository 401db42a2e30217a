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

std::unique_ptr<WindowSession> WindowSession::Open(Platform::Engine& engine, int width,
                                                   int height) {
    auto window = Platform::Gl::Window::Open("Monster Tiles", width, height);
    if (!window) return nullptr;
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<WindowSession>(new WindowSession(engine, std::move(window)));
}

WindowSession::WindowSession(Platform::Engine& engine,
                             std::unique_ptr<Platform::Gl::Window> window)
    : _engine(engine),
      _window(std::move(window)),
      _renderer(std::make_unique<Platform::Gl::Renderer>(engine)) {}

// Frees the renderer while the window and its context still exist.
WindowSession::~WindowSession() { _renderer.reset(); }

bool WindowSession::Frame(float seconds) {
    // Events are handled before the engine's frame, and a close request returns before that frame
    // runs.
    if (!_window->PumpEvents()) return false;
    _engine.Frame(seconds);
    return true;
}

void WindowSession::Present() { _window->Swap(); }

std::optional<int> RunWindowed(const Options& options) {
    Platform::Engine& engine = Platform::Engine::Current();
    auto session = WindowSession::Open(engine);
    // No frame has run yet at this point, so the caller can go on headless with the scene as it
    // was loaded.
    if (!session) return std::nullopt;
    Platform::Gl::Window& window = session->window();
    int exitCode = 0;
    bool shot = !options.screenshot.empty();
    if (!options.script.empty()) {
        // Shows the script's frames; with a screenshot the last frame stays unswapped.
        int present = engine.AddSystem(Platform::FramePhase::Render, [&] {
            // The scenario runner calls the engine's Frame itself and bypasses
            // WindowSession::Frame, so the window's events have to be handled from within the
            // Render phase.
            if (!window.PumpEvents()) Platform::Application::Quit();
            if (!shot) window.Swap();
        });
        ScenarioRunner runner(std::cout);
        try {
            runner.RunFile(options.script);
        } catch (const ScenarioError& e) {
            std::fprintf(stderr, "monster-tiles: %s\n", e.what());
            exitCode = 2;
        }
        // The system's lambda refers to locals of this function, so it must be removed before
        // returning; this is reached after a failed script too.
        engine.RemoveSystem(present);
        // Draws one more frame with nothing left to swap it, so the back buffer holds the picture
        // to save.
        if (shot) engine.Frame(ScenarioRunner::kFrame);
    } else {
        window.FrameSeconds();
        for (int i = 0; !shot || i < options.frames; ++i) {
            if (Platform::Application::quitRequested()) break;
            // Screenshots step fixed frames so the same run gives the same picture.
            if (!session->Frame(shot ? ScenarioRunner::kFrame : window.FrameSeconds())) break;
            // Without a screenshot each frame is shown. With one and frames set to 3, frames 0 and
            // 1 are shown and frame 2 stays in the back buffer for SaveScreenshot.
            if (!shot || i + 1 < options.frames) session->Present();
        }
    }
    if (shot && !window.SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "monster-tiles: cannot write %s\n", options.screenshot.c_str());
        // Replaces a script's code 2 when both fail.
        exitCode = 1;
    }
    return exitCode;
}

}  // namespace Brisela::App
