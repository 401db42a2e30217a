// The Animator's clock: moving a state's time on, and delivering the events it passes.
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"

namespace Brisela::Platform {

namespace {
// A guard against clips so short that one frame spans a huge number of loops.
constexpr int64_t kMaxLoopsPerFrame = 1000;
}  // namespace

Animator::Advance Animator::Play(double step) {
    // A copy: the row may go if a handler changes the fields, the clip must stay readable.
    Ref<AnimationClip> clip = _states[_current].clip;
    const bool once = _states[_current].mode == Detail::StateMode::Once;
    const double length = clip ? clip->playableDuration() : 0.0;
    const bool looping = !once && clip && clip->playsAsLoop();
    const double from = _time;
    const double to = looping ? from + step : std::min(from + step, length);

    Advance result;
    result.finished = once && to >= length;
    result.leftover = looping ? 0.0 : std::max(0.0, from + step - to);

    if (clip && clip->eventCount() > 0) {
        _eventOrder.clear();
        for (size_t i = 0; i < clip->eventCount(); ++i)
            if (clip->IsPlayableEvent(i)) _eventOrder.push_back(i);
        std::stable_sort(_eventOrder.begin(), _eventOrder.end(), [&](size_t a, size_t b) {
            return clip->eventTimes[a] < clip->eventTimes[b];
        });
        // Without a loop the one pass is loop 0.
        int64_t first = looping ? static_cast<int64_t>(std::floor(from / length)) : 0;
        int64_t last = looping ? static_cast<int64_t>(std::floor(to / length)) : 0;
        last = std::min(last, first + kMaxLoopsPerFrame);
        const std::vector<size_t> order = _eventOrder;  // a handler may reach this animator again
        for (int64_t loop = first; loop <= last; ++loop) {
            for (size_t index : order) {
                if (!clip || index >= clip->eventCount()) continue;
                double at = static_cast<double>(loop) * length + clip->eventTimes[index];
                if (at <= from || at > to) continue;
                _time = at;
                _normalizedTime = static_cast<float>(at / length);
                if (!Fire(*clip, index)) {
                    result.alive = false;
                    return result;
                }
            }
        }
    }
    _time = to;
    _normalizedTime = length > 0 ? static_cast<float>(_time / length) : 0.0f;
    return result;
}

bool Animator::Fire(const AnimationClip& clip, size_t index) {
    Ref<AnimationClip> held(&clip);
    const std::string function = clip.eventFunctions[index];  // the clip may change meanwhile
    GameObject* object = gameObject();
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components()) targets.emplace_back(c.get());

    bool reached = false;
    for (const Ref<Component>& target : targets) {
        if (!target) continue;
        FieldList fields;
        target->Reflect(fields);
        for (const MethodSlot& method : fields.methods) {
            if (method.name != function) continue;
            reached = true;
            method.invoke();
            // The handler may have destroyed its own component, or this animator.
            if (!Alive()) return false;
            if (!target) break;
        }
    }
    if (!reached && held)
        if (AnimationSystem* system = AnimationSystem::Find())
            system->ReportMissingMethod(*held, function, *object);
    return true;
}

}  // namespace Brisela::Platform
