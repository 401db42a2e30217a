// A handle to one running tween, with the fluent settings. A handle is a weak reference: it is
// safe to keep in a field, copies refer to the same tween, and once the tween has ended
// (completed, killed, or its target destroyed) every call on it does nothing and IsActive()
// reads false. Setters return the handle by value, so a chain can be stored whole:
//     Tween t = Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/tween/Ease.h"

namespace Brisela::Platform {

namespace Detail {
struct TweenState;
}

// How a looping tween goes on after each loop: Restart jumps back to the start value, Yoyo
// plays the loop backwards (so an even number of loops ends on the start value).
enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;  // refers to no tween: inactive

    // The ease of the value (kDefaultEase until set).
    Tween SetEase(Ease ease) const;
    // By name ("OutQuad"); an unknown name logs an error and keeps the current ease.
    Tween SetEase(std::string_view easeName) const;
    // Seconds to wait before starting; the start values are read when the wait is over. Has no
    // effect once the tween has started.
    Tween SetDelay(float seconds) const;
    // Plays `loops` times, each the full duration; -1 (any negative) loops for ever, 0 counts
    // as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Called once, after the last loop or on Kill(true); never for an endless tween otherwise,
    // nor when the tween is killed without completing or its target is destroyed. Replaces an
    // earlier callback.
    Tween OnComplete(std::function<void()> callback) const;
    // True: the tween runs in unscaled time (keeps going while the time scale is 0).
    Tween SetUpdate(bool unscaledTime) const;
    Tween Pause() const;
    Tween Play() const;

    // Ends the tween where it is, or (complete) jumps to its final value and calls the
    // completion callback. The final value is that of the last loop (the start value for an
    // even Yoyo), the end value for an endless tween.
    void Kill(bool complete = false) const;

    // Not yet ended.
    bool IsActive() const;
    // Active and not paused; a tween waiting out its delay or frozen by a time scale of 0 is
    // playing.
    bool IsPlaying() const;

    // Unique within the engine, 0 for the empty handle; handles of one tween compare equal.
    uint64_t id() const { return _id; }
    friend bool operator==(const Tween& a, const Tween& b) { return a._id == b._id; }

private:
    friend class TweenManager;
    explicit Tween(const std::shared_ptr<Detail::TweenState>& state);
    // The tween while it is active, null otherwise.
    std::shared_ptr<Detail::TweenState> Live() const;

    std::weak_ptr<Detail::TweenState> _state;
    uint64_t _id = 0;
};

}  // namespace Brisela::Platform
