// The window's SDL events on a real display: going to the background and back reaches the
// engine as one pause notice each way, and fingers drive the event system's pointer at drawable
// pixels from the bottom-left corner. Skips when no display can be opened.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/render/Screen.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/core/Probes.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {
namespace {

// Pushes made-up SDL events into the queue of a real window and checks what comes out at the
// engine and the event system. Pump is the path they share: the window drains the SDL queue, then
// the event system dispatches the pointer changes that were gathered. Pause and resume notices are
// counted in the journal that the Probe component writes to, so it is cleared before the part
// under test. Screen size and journal outlive a test, which is why TearDown resets both.
class GlWindowEvents : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        window = Platform::Gl::Window::Open("test", 120, 200);
        // A skip here leaves out the test body, but TearDown still runs, with window null.
        if (!window) GTEST_SKIP() << "no display";
        // The window's own start-up events go first, so only the pushed ones follow.
        window->PumpEvents();
        Journal().clear();
    }
    void TearDown() override {
        // The window goes before the fixture's own teardown, and the screen size is put back after
        // it so later tests see the defaults.
        window.reset();
        Platform::Screen::SetSize(Platform::Screen::kDefaultWidth,
                                  Platform::Screen::kDefaultHeight);
        Journal().clear();
        EngineFixture::TearDown();
    }

    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        // The window's context is current on this thread, so its id can be found without asking
        // the wrapper for its SDL handle.
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        // SDL_PushEvent gives 1 when queued, 0 when filtered out and a negative number on error. A
        // failed assertion returns from this helper only, not from the calling test.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void PushApp(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Coordinates are fractions of the window from 0 to 1, with y measured down from the top as
    // SDL does it. The default touch id 1 stands for an ordinary touch device.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y,
                    SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Both steps are needed: without DispatchPending the pointer state would be read before the
    // new events are applied. PumpEvents must also return true, so none of the pushed events may
    // count as a request to close.
    void Pump() {
        ASSERT_TRUE(window->PumpEvents());
        Platform::EventSystem::Current().DispatchPending();
    }

    std::unique_ptr<Platform::Gl::Window> window;
};

TEST_F(GlWindowEvents, BackgroundAndBackSendOnePauseNoticeEachWay) {
    Create("p")->AddComponent<Probe>();
    Frames(1);
    // Running one frame first lets the probe start up, and clearing afterwards drops what it wrote
    // then.
    Journal().clear();

    // Three signals for the same trip to the background must merge into one pause, whichever of
    // them comes first.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    PushApp(SDL_APP_WILLENTERBACKGROUND);
    Pump();
    EXPECT_EQ(CountOf("p.Pause"), 1);
    EXPECT_EQ(CountOf("p.Resume"), 0);
    EXPECT_TRUE(window->paused());

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    PushApp(SDL_APP_DIDENTERFOREGROUND);
    Pump();
    EXPECT_EQ(CountOf("p.Pause"), 1);
    EXPECT_EQ(CountOf("p.Resume"), 1);
    EXPECT_FALSE(window->paused());

    // A second round shows that the paused state was really reset, so app events alone can pause
    // and resume again.
    PushApp(SDL_APP_WILLENTERBACKGROUND);
    Pump();
    EXPECT_EQ(CountOf("p.Pause"), 2);
    PushApp(SDL_APP_DIDENTERFOREGROUND);
    Pump();
    EXPECT_EQ(CountOf("p.Resume"), 2);
}

TEST_F(GlWindowEvents, ShownOrRestoredWithoutAPauseSendNothing) {
    Create("p")->AddComponent<Probe>();
    Frames(1);
    Journal().clear();
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushApp(SDL_APP_DIDENTERFOREGROUND);
    Pump();
    EXPECT_EQ(CountOf("p.Resume"), 0);
    EXPECT_EQ(CountOf("p.Pause"), 0);
}

TEST_F(GlWindowEvents, AFingerPressesDragsAndReleasesAtDrawablePixels) {
    auto& events = Platform::EventSystem::Current();
    const float w = static_cast<float>(Platform::Screen::width());
    const float h = static_cast<float>(Platform::Screen::height());

    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    Pump();
    ASSERT_TRUE(events.pressed());
    EXPECT_FLOAT_EQ(events.pointer().position.x, 0.25f * w);
    // SDL's y of 0.75 from the top becomes 1 - 0.75 = 0.25 from the bottom.
    EXPECT_FLOAT_EQ(events.pointer().position.y, 0.25f * h) << "bottom-left origin";

    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.4f);
    Pump();
    EXPECT_FLOAT_EQ(events.pointer().position.x, 0.5f * w);
    // Likewise 1 - 0.4 = 0.6.
    EXPECT_FLOAT_EQ(events.pointer().position.y, 0.6f * h);

    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.4f);
    Pump();
    EXPECT_FALSE(events.pressed());
}

TEST_F(GlWindowEvents, OnlyTheFirstFingerDrivesThePointer) {
    auto& events = Platform::EventSystem::Current();
    const float w = static_cast<float>(Platform::Screen::width());

    PushFinger(SDL_FINGERDOWN, 1, 0.2f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 2, 0.8f, 0.5f);
    // Finger 2 moves while finger 1 is down, so its 0.9 must not replace the 0.2 checked below.
    PushFinger(SDL_FINGERMOTION, 2, 0.9f, 0.5f);
    Pump();
    EXPECT_FLOAT_EQ(events.pointer().position.x, 0.2f * w);
    PushFinger(SDL_FINGERUP, 2, 0.9f, 0.5f);
    Pump();
    EXPECT_TRUE(events.pressed()) << "the second finger's lift leaves the first one down";
    PushFinger(SDL_FINGERUP, 1, 0.2f, 0.5f);
    Pump();
    EXPECT_FALSE(events.pressed());
}

TEST_F(GlWindowEvents, EventsSdlMadeFromTheOtherPointerAreIgnored) {
    auto& events = Platform::EventSystem::Current();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    // SDL marks mouse events it makes from touches with this id. Taking them as well would handle
    // one touch twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump();
    EXPECT_FALSE(events.pressed());

    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Pump();
    EXPECT_FALSE(events.pressed()) << "a touch SDL made from the mouse";
}

}  // namespace
}  // namespace Brisela::Testing
