// The windowed frame loop: a window with the GL renderer, real frame times, mouse and touch
// input, and optionally a screenshot after a number of frames or after a scenario script.
#pragma once

#include <memory>
#include <optional>

#include "app/App.h"

namespace Brisela::Platform {
class Engine;
}
namespace Brisela::Platform::Gl {
class Renderer;
class Window;
}  // namespace Brisela::Platform::Gl

namespace Brisela::App {

// A window drawing an already loaded engine: each frame handles the window's events, then runs
// the engine's frame, whose Render phase draws into the back buffer.
class WindowSession {
public:
    static constexpr int kWidth = 540, kHeight = 960;  // window points, a phone's portrait

    // Null when no display can be opened.
    static std::unique_ptr<WindowSession> Open(Platform::Engine& engine, int width = kWidth,
                                               int height = kHeight);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // False (and no frame) once the window was asked to close.
    bool Frame(float seconds);
    // Shows the frame just drawn; until then the back buffer can be read or saved.
    void Present();

    Platform::Gl::Window& window() { return *_window; }

private:
    WindowSession(Platform::Engine& engine, std::unique_ptr<Platform::Gl::Window> window);

    Platform::Engine& _engine;
    std::unique_ptr<Platform::Gl::Window> _window;
    std::unique_ptr<Platform::Gl::Renderer> _renderer;  // after the window: needs its context
};

// Runs the loaded game in a window and returns the exit code; none when no display can be
// opened (the caller then runs headless).
std::optional<int> RunWindowed(const Options& options);

}  // namespace Brisela::App
