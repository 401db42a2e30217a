// The game's window: an SDL window with a GL 3.3 core context, its input fed to the event
// system, and screenshots of its back buffer.
#pragma once

#include <memory>
#include <string>

namespace Brisela::Platform::Gl {

class Window {
public:
    // A resizable high-DPI window, or null when no display can be opened.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending window and mouse events; false once the window was asked to close.
    bool PumpEvents();
    void Swap();
    // Writes the back buffer (the frame just drawn) as a PNG; false on failure.
    bool SaveScreenshot(const std::string& path) const;
    // Seconds since the previous call (0 on the first).
    float FrameSeconds();

private:
    Window() = default;
    void UpdateScreenSize();

    void* _window = nullptr;   // SDL_Window
    void* _context = nullptr;  // SDL_GLContext
    bool _pressed = false;
    unsigned long long _lastTicks = 0;
};

}  // namespace Brisela::Platform::Gl
