// The tween handle: every setter goes to the tween while it is active.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/TweenState.h"

namespace Brisela::Platform {

// Forwards each setting to a shared TweenState that the handle holds only weakly. Calls go through
// Live, which yields null once the tween has ended or its target is gone, and then nothing
// changes. The id is copied here from a state that must not be null, so handles still compare
// equal after the tween ends.
Tween::Tween(const std::shared_ptr<Detail::TweenState>& state) : _state(state), _id(state->id) {}

std::shared_ptr<Detail::TweenState> Tween::Live() const {
    std::shared_ptr<Detail::TweenState> state = _state.lock();
    // A destroyed target ends the tween at once, before the next frame notices.
    return state && state->alive && state->target.object() ? state : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    if (auto state = Live()) state->ease = ease;
    return *this;
}

Tween Tween::SetEase(std::string_view easeName) const {
    std::optional<Ease> ease = EaseFromName(easeName);
    if (!ease) {
        LogError("unknown ease \"" + std::string(easeName) + "\"");
        return *this;
    }
    return SetEase(*ease);
}

Tween Tween::SetDelay(float seconds) const {
    // A negative delay becomes 0.
    if (auto state = Live(); state && !state->started) state->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto state = Live()) {
        // Any negative count is stored as -1, the endless mark, so -5 becomes -1, 0 becomes 1 and
        // 3 stays 3.
        state->loops = loops < 0 ? -1 : std::max(1, loops);
        state->loopType = type;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (auto state = Live()) state->onComplete = std::move(callback);
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (auto state = Live()) state->unscaled = unscaledTime;
    return *this;
}

Tween Tween::Pause() const {
    if (auto state = Live()) state->paused = true;
    return *this;
}

Tween Tween::Play() const {
    if (auto state = Live()) state->paused = false;
    return *this;
}

void Tween::Kill(bool complete) const {
    // The local shared pointer keeps the state alive until Kill returns, even if other owners let
    // go of it meanwhile.
    if (auto state = Live()) state->Kill(complete);
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    auto state = Live();
    return state && !state->paused;
}

}  // namespace Brisela::Platform
