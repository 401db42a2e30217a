// A tween's clock: delay, loops and completion.
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Brisela::Platform::Detail {
namespace {
// Frame durations are floats: sums a few ulps short of a boundary count as reaching it, so a
// one-second tween ends on the 60th frame of 1/60 s, not the 61st.
constexpr double kSlack = 1e-5;
}  // namespace

Object* TweenState::LiveTarget() {
    Object* object = target.object();
    if (!object) {
        alive = false;
        onComplete = nullptr;
    }
    return object;
}

void TweenState::Advance(float dt) {
    if (!alive) return;
    Object* object = LiveTarget();  // first, so a paused tween of a destroyed target ends too
    if (!object || paused) return;
    double step = dt;
    if (!started) {
        waited += step;
        if (waited + kSlack < delay) return;
        // The part of this frame after the delay already counts as playing time.
        step = std::max(0.0, waited - delay);
        started = true;
        body->Begin(*object);
    }
    played += step;
    if (loops >= 0 && played + kSlack >= static_cast<double>(duration) * loops) {
        ApplyFinal(*object);
        Complete();
        return;
    }
    ApplyAt(*object, played);
}

void TweenState::Kill(bool complete) {
    if (!alive) return;
    if (!complete) {
        alive = false;
        onComplete = nullptr;
        return;
    }
    Object* object = LiveTarget();
    if (!object) return;
    if (!started) {
        started = true;
        body->Begin(*object);
    }
    ApplyFinal(*object);
    Complete();
}

void TweenState::ApplyAt(Object& object, double seconds) {
    if (duration <= 0) {
        Apply(object, 1);
        return;
    }
    double loop = std::floor(seconds / duration);
    float t = static_cast<float>(seconds / duration - loop);
    bool backwards = loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    Apply(object, backwards ? 1 - t : t);
}

void TweenState::ApplyFinal(Object& object) {
    bool backwards = loopType == LoopType::Yoyo && loops > 0 && (loops - 1) % 2 == 1;
    Apply(object, backwards ? 0.0f : 1.0f);
}

void TweenState::Apply(Object& object, float linear) {
    body->Apply(object, linear, Evaluate(ease, linear));
}

void TweenState::Complete() {
    // Ended before the call, so a Kill(true) or a frame inside the callback cannot repeat it.
    alive = false;
    std::function<void()> callback = std::move(onComplete);
    onComplete = nullptr;
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        LogError(std::string("a tween completion callback failed: ") + e.what(), target.object());
    } catch (...) {
        LogError("a tween completion callback failed", target.object());
    }
}

}  // namespace Brisela::Platform::Detail
