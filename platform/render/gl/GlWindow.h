// The game's window: an SDL window with a GL 3.3 core context, its mouse and touch input fed to
// the event system, going to the background and back sent as pause notices to the engine, and
// screenshots of its back buffer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Brisela::Platform::Gl {

class Window {
public:
    // A resizable high-DPI window, or null when no display can be opened.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending window, mouse and touch events; false once the window was asked to close.
    // Minimised, hidden or sent to the background: the current engine's Pause(true), once;
    // restored, shown or back in the foreground: Pause(false), once.
    bool PumpEvents();
    void Swap();
    // The back buffer (the frame just drawn) as RGBA rows from the bottom row up.
    std::vector<unsigned char> ReadPixels(int& width, int& height) const;
    // Writes the back buffer as a PNG; false on failure.
    bool SaveScreenshot(const std::string& path) const;
    // The window coordinates (points from the top-left corner) over a screen point (drawable
    // pixels from the bottom-left corner).
    glm::ivec2 WindowPoint(glm::vec2 screen) const;
    bool paused() const { return _paused; }
    // Seconds since the previous call (0 on the first).
    float FrameSeconds();

private:
    Window() = default;
    static std::unique_ptr<Window> OpenWindow(const std::string& title, int width, int height);
    void UpdateScreenSize();
    void SetPaused(bool paused);

    void* _window = nullptr;   // SDL_Window
    void* _context = nullptr;  // SDL_GLContext
    bool _pressed = false;
    bool _paused = false;
    long long _finger = -1;  // the touch finger that holds the pointer, -1 when none
    unsigned long long _lastTicks = 0;
};

}  // namespace Brisela::Platform::Gl
