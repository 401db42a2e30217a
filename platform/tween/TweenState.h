// The inside of a tween: what it drives (TweenBody), its settings and its clock. Only the
// tween module and new kinds of tween (a body for another value) use this header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Brisela::Platform {

// What a tween drives. The tween calls it only while its target is alive.
class TweenBody {
public:
    virtual ~TweenBody() = default;
    // Reads the start values, once, when the tween starts (after its delay).
    virtual void Begin(Object& target) = 0;
    // Writes the value at `linear` progress through the loop (0 start, 1 end, backwards in a
    // Yoyo loop) and `eased`, the same through the ease (may overshoot between the ends).
    virtual void Apply(Object& target, float linear, float eased) = 0;
};

namespace Detail {

struct TweenState {
    uint64_t id = 0;
    RefBase target;
    std::unique_ptr<TweenBody> body;
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // negative: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool alive = true;
    int64_t bornFrame = 0;  // frame count when made; time counts from the next frame
    double waited = 0;      // seconds of delay passed
    double played = 0;      // seconds played since the start, over every loop
    std::function<void()> onComplete;

    // Moves the tween on by one frame of `dt` seconds.
    void Advance(float dt);
    void Kill(bool complete);

private:
    // The target, or null after ending the tween silently when it is gone.
    Object* LiveTarget();
    void ApplyAt(Object& target, double seconds);
    void ApplyFinal(Object& target);
    void Apply(Object& target, float linear);
    void Complete();
};

}  // namespace Detail
}  // namespace Brisela::Platform
