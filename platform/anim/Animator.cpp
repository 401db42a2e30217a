// The Animator's parameters, membership of the animation system, and its transitions.
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Brisela::Platform {

using Detail::ParameterUse;
using Detail::StateMode;

namespace {
// A guard against tables whose states end at once and chain without end.
constexpr int kMaxStatesPerFrame = 16;
}  // namespace

void Animator::OnEnable() { Engine::Current().Module<AnimationSystem>().Add(*this); }

void Animator::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(*this);
}

// Leaving twice does no harm, since removal just erases whatever entries match.
void Animator::OnDestroy() { OnDisable(); }

void Animator::Report(const std::string& problem, bool error) {
    // The full text is the key, so Tick can pass the same problems every frame and each is logged
    // once. A message whose numbers change counts as new.
    if (!_reported.insert(problem).second) return;
    std::string text = "Animator on \"" + gameObject()->name() + "\": " + problem;
    if (error) LogError(text, gameObject());
    else LogWarning(text, gameObject());
}

void Animator::CheckUse(const std::string& name, ParameterUse expected) {
    const char* kind = expected == ParameterUse::Bool ? "bool" : "trigger";
    const char* other = expected == ParameterUse::Bool ? "trigger" : "bool";
    ParameterUse use = Detail::UseOf(*this, name);
    if (use == ParameterUse::None)
        Report(std::string("no state uses the ") + kind + " \"" + name + "\"", false);
    else if (use != expected)
        Report("\"" + name + "\" is set as a " + kind + " but the states use it as a " + other,
               false);
}

void Animator::SetBool(const std::string& name, bool value) {
    CheckUse(name, ParameterUse::Bool);
    _bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    // A bool that was never set reads as false, and the lookup adds no entry for it.
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    CheckUse(name, ParameterUse::Trigger);
    _triggers.insert(name);
}

void Animator::ResetTrigger(const std::string& name) { _triggers.erase(name); }

bool Animator::IsTriggerSet(const std::string& name) const { return _triggers.count(name) > 0; }

bool Animator::Alive() const {
    // Reads the slot, not the members: a handler may have destroyed this animator.
    return slot()->object == this && isActiveAndEnabled();
}

int Animator::LocomotionState() const {
    // The table ends with the default row, so the walk always finds a state.
    for (size_t i = 0; i < _states.size(); ++i) {
        const Detail::AnimatorState& s = _states[i];
        // Once rows are passed over here, as only NextState starts them. With an extra held state
        // and Walk both true, the extra one wins because its row comes earlier.
        if (s.mode == StateMode::Default || (s.mode == StateMode::Held && GetBool(s.parameter)))
            return static_cast<int>(i);
    }
    return static_cast<int>(_states.size()) - 1;
}

// Returns the row to enter, or -1 to stay in the current state.
int Animator::NextState() {
    const bool inOnce = _current >= 0 && _states[_current].mode == StateMode::Once;
    if (inOnce && !_onceFinished) return -1;
    for (size_t i = 0; i < _states.size(); ++i) {
        const Detail::AnimatorState& s = _states[i];
        // erase both tests and consumes the trigger. The mode is checked first so that a held row
        // cannot use up a trigger of the same name. Triggers of later rows stay set for another
        // call.
        if (s.mode == StateMode::Once && _triggers.erase(s.parameter) > 0)
            return static_cast<int>(i);
    }
    // Without a current state (the first frame, a state gone from the table) this picks one.
    int target = LocomotionState();
    // If Walk is current and its bool still true, the target equals the current row and -1 keeps
    // it from restarting.
    return inOnce || target != _current ? target : -1;
}

// Returns false when a handler has ended this animator; the caller must then stop at once.
bool Animator::Enter(int index) {
    const Detail::AnimatorState& s = _states[index];
    _current = index;
    // The name is what carries the state over to the next frame, since Tick rebuilds the table and
    // row numbers may shift.
    _stateName = s.name;
    _time = 0;
    _onceFinished = false;
    _normalizedTime = 0;
    AnimationClip* clip = s.clip.get();
    if (!clip) {
        Report("state \"" + s.name + "\" has no clip; it plays as an empty 0 s state");
        return true;
    }
    if (AnimationSystem* system = AnimationSystem::Find())
        system->ReportClipProblems(*clip, *gameObject());
    // Events at 0 belong to the entry, not to the first step.
    Ref<AnimationClip> held(clip);
    // Play skips events at or before its starting time, so those at 0 have to fire here. In a
    // looping clip of 0.8 s, Play then fires them at 0.8, 1.6 and so on. The handle is tested each
    // round because a handler may destroy the clip.
    for (size_t i = 0; held && i < held->eventCount(); ++i) {
        if (!held->IsPlayableEvent(i) || held->eventTimes[i] != 0) continue;
        if (!Fire(*held, i)) return false;
    }
    return true;
}

void Animator::Tick(float deltaTime) {
    if (deltaTime <= 0) return;
    Detail::BuildAnimatorStates(*this, _states, _problems);
    for (const std::string& problem : _problems) Report(problem);

    // The table may have changed since the last frame: the state is found again by name.
    _current = -1;
    for (size_t i = 0; i < _states.size() && !_stateName.empty(); ++i)
        if (_states[i].name == _stateName) _current = static_cast<int>(i);

    // At speed 0 the step is 0, yet transitions and the events at 0 still happen.
    double step = static_cast<double>(deltaTime) * std::max(0.0f, speed);
    // Each round plays one state. If a once state of 0.8 s stands at 0.7 and the step is 0.25, the
    // first round ends it with 0.15 left over, which the next round plays in the following state.
    // After 16 rounds the rest of the step is dropped.
    for (int round = 0; round < kMaxStatesPerFrame; ++round) {
        if (int next = NextState(); next >= 0 && !Enter(next)) return;
        Advance result = Play(step);
        if (!result.alive) return;
        if (!result.finished) break;
        // Lets NextState leave the once state. Enter clears it again.
        _onceFinished = true;
        step = result.leftover;
    }
}

void Animator::Reflect(FieldList& fields) {
    Component::Reflect(fields);
    fields.Field("idle", idle);
    fields.Field("walk", walk);
    fields.Field("attack", attack);
    fields.Field("walkBool", walkBool);
    fields.Field("attackTrigger", attackTrigger);
    fields.Field("speed", speed);
    fields.Field("stateNames", stateNames);
    fields.Field("stateClips", stateClips);
    fields.Field("stateParameters", stateParameters);
    fields.Field("stateParameterKinds", stateParameterKinds);
    fields.State("state", _stateName);
    fields.State("normalizedTime", _normalizedTime);
}

}  // namespace Brisela::Platform
