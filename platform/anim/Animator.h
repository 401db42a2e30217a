// Plays animation clips on an object through a small state machine driven by bool and trigger
// parameters, and delivers the clips' timed events to the methods its components list.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorStates.h"
#include "platform/core/Component.h"

namespace Brisela::Platform {

// States, one table built from the fields, in priority order:
//   extra rows, authored per model: stateNames[i] plays stateClips[i], held while the bool
//          stateParameters[i] is true when stateParameterKinds[i] is "bool", played once when
//          the trigger stateParameters[i] is set when it is "trigger"
//   Attack `attack`  played once when the trigger `attackTrigger` ("attack") is set
//   Walk   `walk`    held while the bool `walkBool` ("walk") is true
//   Idle   `idle`    the default state
// An empty walkBool or attackTrigger drops that built-in state (a model without it).
//
// Transitions, evaluated every frame before the clock moves on:
//   - a once state that is playing is never interrupted;
//   - otherwise the first once state whose trigger is set starts from its start and consumes
//     the trigger; a trigger stays set until then, so one set (once or more) during an attack
//     queues exactly one more attack, played as soon as the current one ends;
//   - otherwise the first held state whose bool is true, else Idle; a change restarts it.
// A once state plays its clip once whatever its loop flag; at its end the animator goes on with
// the rest of the frame's time in the next state. Held and default states loop when their clip
// loops, and otherwise stay on the last frame.
//
// Time: each frame, in FramePhase::Animation, the state's time moves on by the scaled
// deltaTime times `speed`; at time scale 0 nothing happens (no transition, no event). A disabled
// animator or inactive object keeps its state and time and resumes where it stopped. The first
// state is entered at the first frame the animator runs; `stateName()` is empty until then.
//
// Events: an event fires once each time the state's time passes it, in time order: entering a
// state fires its events at 0, a looping clip fires them again every loop, and a long frame that
// spans several loops fires every crossing. Event "F" calls the reflected method "F"
// (FieldList::Method) of every component on the animator's object, enabled or not, that lists
// it; when none does, one warning names the clip and the function (once per clip and function).
// Handlers may set parameters or destroy anything; the frame's remaining events are dropped once
// the animator is destroyed, disabled or deactivated.
//
// Mistakes are logged once each, naming the object, and stop nothing: a state with no clip plays
// as an empty 0 s state, an unusable extra row is left out, and of a faulty clip only the events
// that AnimationClip::IsPlayableEvent accepts fire.
class Animator : public Component {
    MT_TYPE(Animator, Component)

public:
    Ref<AnimationClip> idle;
    Ref<AnimationClip> walk;
    Ref<AnimationClip> attack;
    std::string walkBool = "walk";
    std::string attackTrigger = "attack";
    float speed = 1.0f;  // multiplies the scaled frame time; negative counts as 0

    // Extra states, parallel lists (see the header comment).
    std::vector<std::string> stateNames;
    std::vector<Ref<AnimationClip>> stateClips;
    std::vector<std::string> stateParameters;
    std::vector<std::string> stateParameterKinds;  // "bool" or "trigger"

    // Parameters. A name no state uses, or one used with the other kind, is still stored but
    // logs a warning once.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // The current state ("Idle", "Walk", "Attack" or an extra name); empty before the first
    // frame.
    const std::string& stateName() const { return _stateName; }
    bool IsInState(const std::string& name) const { return _stateName == name; }
    // Seconds since the state was entered, loops included.
    double stateTime() const { return _time; }
    // Time over the clip's length: the integer part counts finished loops; 0 without length.
    float normalizedTime() const { return _normalizedTime; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(FieldList& fields) override;

private:
    friend class AnimationSystem;

    struct Advance {
        bool alive = true;
        bool finished = false;  // a once state reached its end
        double leftover = 0;    // the part of the step after that end
    };

    // One frame of `deltaTime` scaled seconds; called by the AnimationSystem.
    void Tick(float deltaTime);
    int NextState();
    int LocomotionState() const;
    bool Enter(int index);
    Advance Play(double step);
    bool Fire(const AnimationClip& clip, size_t index);
    bool Alive() const;
    void Report(const std::string& problem, bool error = true);
    void CheckUse(const std::string& name, Detail::ParameterUse expected);

    std::string _stateName;
    int _current = -1;
    double _time = 0;
    bool _onceFinished = false;
    float _normalizedTime = 0;
    std::map<std::string, bool> _bools;
    std::set<std::string> _triggers;
    std::vector<Detail::AnimatorState> _states;
    std::vector<std::string> _problems;  // scratch of the table build
    std::vector<size_t> _eventOrder;     // scratch: a clip's playable events by time
    std::set<std::string> _reported;     // problems already logged by this animator
};

}  // namespace Brisela::Platform
