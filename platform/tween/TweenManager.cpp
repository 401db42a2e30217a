// Ticking and killing of the engine's tweens.
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Brisela::Platform {

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
    _systemId = _engine.AddSystem(FramePhase::Tweens, [this] { Tick(); });
}

TweenManager::~TweenManager() { _engine.RemoveSystem(_systemId); }

Tween TweenManager::Add(const Object& target, std::unique_ptr<TweenBody> body, float duration) {
    auto state = std::make_shared<Detail::TweenState>();
    state->id = _nextId++;
    state->target.Reset(&target);
    state->body = std::move(body);
    state->duration = std::max(0.0f, duration);
    state->bornFrame = _engine.clock().frameCount;
    _tweens.push_back(state);
    return Tween(state);
}

void TweenManager::Tick() {
    const Engine::Clock& clock = _engine.clock();
    // Tweens made during the walk (by callbacks) wait for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Detail::TweenState> state = _tweens[i];  // callbacks may grow the list
        if (!state->alive || state->bornFrame >= clock.frameCount) continue;
        state->Advance(state->unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    std::erase_if(_tweens, [](const auto& state) { return !state->alive; });
}

int TweenManager::KillMatching(const Object* target, bool all, bool complete) {
    std::vector<std::shared_ptr<Detail::TweenState>> matching;
    for (const auto& state : _tweens) {
        Object* of = state->target.object();
        if (!state->alive || !of) continue;
        bool match = all || of == target;
        // Compared as addresses: `target` itself is never read, it may be gone already.
        if (!match && target) {
            auto* component = dynamic_cast<Component*>(of);
            match = component && static_cast<const Object*>(component->gameObject()) == target;
        }
        if (match) matching.push_back(state);
    }
    // Callbacks run here may add or kill tweens: the walk is over a copy.
    int killed = 0;
    for (const auto& state : matching) {
        if (!state->alive || !state->target.object()) continue;
        state->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    return target ? KillMatching(target, false, complete) : 0;
}

int TweenManager::KillAll(bool complete) { return KillMatching(nullptr, true, complete); }

int TweenManager::activeCount() const {
    auto active = [](const auto& state) { return state->alive && state->target.object(); };
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), active));
}

}  // namespace Brisela::Platform
