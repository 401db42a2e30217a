// SDL windowing: mouse and finger coordinates go from top-left window points to bottom-left
// drawable pixels.
#include "platform/render/gl/GlWindow.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <stb_image_write.h>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlCommon.h"
#include "platform/ui/EventSystem.h"

namespace Brisela::Platform::Gl {
namespace {

// The header holds the SDL handles as void pointers, so files that include it need no SDL headers.
SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }

// A mouse position names a whole window point, so half a point is added to aim at its centre. With
// an 800x600 window and a 1600x1200 drawable the scale is 2, and point (0, 0) becomes (1, 1199):
// one pixel in from the left and one below the top edge.
glm::vec2 ToScreen(SDL_Window* window, int x, int y) {
    int ww, wh, dw, dh;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(dh) - (static_cast<float>(y) + 0.5f) * sy};
}

// Fingers come in window fractions from the top-left corner.
glm::vec2 FingerToScreen(SDL_Window* window, float x, float y) {
    // Fractions need only the drawable size, not the window size; y = 0 at the top gives the full
    // height and y = 1 gives 0.
    int dw, dh;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    return {x * static_cast<float>(dw), (1.0f - y) * static_cast<float>(dh)};
}

// The display and GL drivers keep allocations for the life of the process, some in libraries
// they unload: a sanitizer build leaves out of its leak report whatever is allocated while a
// window is open (headless runs keep the full report).
void IgnoreLeaksWhileWindowed(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer counts these calls, so each disable needs exactly one enable on the same
    // thread.
    if (ignore) __lsan_disable();
    else __lsan_enable();
#else
    (void)ignore;
#endif
}

}  // namespace

// OpenWindow turns leak tracking off before anything else, so its null returns are all balanced
// here; on success the destructor turns tracking back on.
std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    std::unique_ptr<Window> result = OpenWindow(title, width, height);
    if (!result) IgnoreLeaksWhileWindowed(false);
    return result;
}

std::unique_ptr<Window> Window::OpenWindow(const std::string& title, int width, int height) {
    IgnoreLeaksWhileWindowed(true);
#if defined(__linux__)
    // Without a display server SDL would only try (and complain about) fallbacks.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
#endif
    // SDL counts subsystem inits, so from here on every failure path must quit the video subsystem
    // once; after success the destructor does.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    // SDL falls back to drivers that show nothing; those count as no display.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Attributes must be set before the window is created, since SDL picks the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed the drawable can have more pixels than the window has points, which is
    // why input positions are scaled.
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "monster-tiles: no OpenGL 3.3 context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Window> result(new Window());
    result->_window = window;
    result->_context = context;
    // Gives Screen its size now, without waiting for a first resize event.
    result->UpdateScreenSize();
    return result;
}

// Teardown runs in reverse order of creation: the context goes before its window, and the video
// subsystem last.
Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(Sdl(_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    IgnoreLeaksWhileWindowed(false);
}

// A zero width or height is skipped, so Screen keeps its last usable size.
void Window::UpdateScreenSize() {
    int w, h;
    SDL_GL_GetDrawableSize(Sdl(_window), &w, &h);
    if (w > 0 && h > 0) Screen::SetSize(w, h);
}

// Several events can report one change, such as minimised and then hidden; the comparison lets
// only the first through. The flag changes even when no engine is current.
void Window::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (Engine::HasCurrent()) Engine::Current().Pause(paused);
}

// Drains the whole queue, even after a close request. The result starts as true on each call, so
// the caller must act on the false it gets.
bool Window::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // SDL sends this for resizes by the user and by the program alike.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateScreenSize();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                open = false;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                SetPaused(false);
                break;
            default:
                break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also turns touches into mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Remembers that the press was passed on, so that drags and the release follow
                // only a press the event system has seen.
                _pressed = true;
                EventSystem::Current().Press(ToScreen(Sdl(_window), e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (_pressed)
                EventSystem::Current().Drag(ToScreen(Sdl(_window), e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT && _pressed) {
                _pressed = false;
                EventSystem::Current().Release(ToScreen(Sdl(_window), e.button.x, e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            // Touches SDL made from the mouse came as mouse events already.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // One pointer: a second finger is ignored while the first is down.
            if (_finger >= 0) break;
            // Finger ids may be 0, so only a negative value means that no finger holds the
            // pointer.
            _finger = e.tfinger.fingerId;
            EventSystem::Current().Press(FingerToScreen(Sdl(_window), e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // While no finger is held _finger is -1, which matches no real finger, so an ignored
            // second finger's moves are dropped too.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || e.tfinger.fingerId != _finger) break;
            EventSystem::Current().Drag(FingerToScreen(Sdl(_window), e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || e.tfinger.fingerId != _finger) break;
            // Frees the pointer for the next finger that goes down; one already resting on the
            // screen does not take over.
            _finger = -1;
            EventSystem::Current().Release(
                FingerToScreen(Sdl(_window), e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
        }
    }
    return open;
}

void Window::Swap() { SDL_GL_SwapWindow(Sdl(_window)); }

// Zero ticks mark the first call. The difference is taken in integers before the conversion to
// float, which could not hold a large counter exactly. At 1,000,000 ticks a second, 16,000 ticks
// give 0.016.
float Window::FrameSeconds() {
    unsigned long long now = SDL_GetPerformanceCounter();
    float seconds = _lastTicks == 0 ? 0.0f
                                    : static_cast<float>(now - _lastTicks) /
                                          static_cast<float>(SDL_GetPerformanceFrequency());
    _lastTicks = now;
    return seconds;
}

// Call it after drawing and before Swap, because a swap leaves the back buffer's contents
// undefined. The window's own framebuffer must be bound for reading, as GL_BACK exists only there.
std::vector<unsigned char> Window::ReadPixels(int& width, int& height) const {
    SDL_GL_GetDrawableSize(Sdl(_window), &width, &height);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    // The vector has room for exactly width * 4 bytes a row, so GL must not pad: an alignment of 8
    // would stretch a 3-pixel row from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Alpha is every fourth byte from index 3; forcing it to 255 keeps alpha left by blending from
    // making the image see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool Window::SaveScreenshot(const std::string& path) const {
    int w, h;
    std::vector<unsigned char> pixels = ReadPixels(w, h);
    // GL rows run bottom to top; PNG rows top to bottom.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

// Undoes ToScreen. With the same 800x600 window and 1600x1200 drawable, (1, 1199) scales to (0.5,
// 0.5), and truncation gives back point (0, 0).
glm::ivec2 Window::WindowPoint(glm::vec2 screen) const {
    int ww, wh, dw, dh;
    SDL_GetWindowSize(Sdl(_window), &ww, &wh);
    SDL_GL_GetDrawableSize(Sdl(_window), &dw, &dh);
    float sx = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1;
    float sy = dh > 0 ? static_cast<float>(wh) / static_cast<float>(dh) : 1;
    return {static_cast<int>(screen.x * sx),
            static_cast<int>((static_cast<float>(dh) - screen.y) * sy)};
}

}  // namespace Brisela::Platform::Gl
