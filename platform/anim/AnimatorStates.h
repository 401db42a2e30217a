// The Animator's states as one table, rebuilt from its authored fields each frame so that code
// may change clips and parameter names at any time.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"

namespace Brisela::Platform {

class Animator;

namespace Detail {

enum class StateMode {
    Default,  // the rest state, when no held state's bool is true
    Held,     // while its bool parameter is true
    Once,     // plays once from its start when its trigger is set, then returns
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    std::string parameter;  // the bool of a held state, the trigger of a once state
    StateMode mode = StateMode::Default;
};

// The valid extra rows, then Attack, Walk and Idle: table order is priority order, and Idle,
// the one default row, comes last. Every authoring mistake goes into `problems` as a sentence.
void BuildAnimatorStates(const Animator& animator, std::vector<AnimatorState>& states,
                         std::vector<std::string>& problems);

enum class ParameterUse { None, Bool, Trigger };

// How the table built from `animator` uses the parameter `name`.
ParameterUse UseOf(const Animator& animator, const std::string& name);

}  // namespace Detail
}  // namespace Brisela::Platform
