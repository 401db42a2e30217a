// Routines: C++20 coroutines owned by a component, resumed by the engine in the routine step of
// the frame. `co_await WaitForSeconds{2}` waits in scaled game time (frozen at time scale 0),
// `WaitForSecondsRealtime` in unscaled time, `WaitNextFrame` until the next frame.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace Brisela::Platform {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitNextFrame {};

enum class WaitKind { NextFrame, Scaled, Unscaled };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w) {
            wait = {WaitKind::Scaled, w.seconds};
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            wait = {WaitKind::Unscaled, w.seconds};
            return {};
        }
        std::suspend_always await_transform(WaitNextFrame) {
            wait = {WaitKind::NextFrame, 0};
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

}  // namespace Brisela::Platform
