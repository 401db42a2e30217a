// The engine's tweens: made by the Tweens functions, moved on once a frame in the Tweens phase
// (after Update and routines), in game time, or in unscaled time for SetUpdate(true) tweens.
// A tween's time counts from the frame after the one it was made in, so one made by a
// completion callback picks up exactly where the finished one stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenState.h"

namespace Brisela::Platform {

class TweenManager final : public EngineModule {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Drives `body` on `target` over `duration` seconds (negative counts as 0). The tween ends
    // silently once the target is destroyed.
    Tween Add(const Object& target, std::unique_ptr<TweenBody> body, float duration);

    // Kills the active tweens of `target` (for a game object, also those of its components)
    // and returns how many it ended; one whose target a callback destroyed meanwhile ends
    // uncounted. Tweens made by their callbacks are left running.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int activeCount() const;

private:
    void Tick();
    int KillMatching(const Object* target, bool all, bool complete);

    Engine& _engine;
    int _systemId = 0;
    uint64_t _nextId = 1;
    std::vector<std::shared_ptr<Detail::TweenState>> _tweens;
};

}  // namespace Brisela::Platform
