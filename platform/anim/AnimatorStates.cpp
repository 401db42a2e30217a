// Building the Animator's state table from its fields, with every authoring mistake named.
#include "platform/anim/AnimatorStates.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace Brisela::Platform::Detail {

namespace {

void AddRow(std::vector<AnimatorState>& states, std::string name, const Ref<AnimationClip>& clip,
            std::string parameter, StateMode mode) {
    // The reference points into the vector and holds only until the next row is added.
    AnimatorState& row = states.emplace_back();
    row.name = std::move(name);
    row.clip = clip;
    row.parameter = std::move(parameter);
    row.mode = mode;
}

bool IsBuiltIn(const std::string& name) {
    // These names stay reserved even when an empty walkBool or attackTrigger leaves the built-in
    // row out.
    return name == "Idle" || name == "Walk" || name == "Attack";
}

// Names must be unique because Animator::Tick finds its current state again by name.
bool HasName(const std::vector<AnimatorState>& states, const std::string& name) {
    return std::any_of(states.begin(), states.end(),
                       [&](const AnimatorState& s) { return s.name == name; });
}

}  // namespace

void BuildAnimatorStates(const Animator& a, std::vector<AnimatorState>& states,
                         std::vector<std::string>& problems) {
    states.clear();
    problems.clear();

    // The shortest list sets the limit, so index i is valid in all four: 3 names, 2 clips, 3
    // parameters and 3 kinds give 2 rows and one message.
    const size_t rows = std::min({a.stateNames.size(), a.stateClips.size(),
                                  a.stateParameters.size(), a.stateParameterKinds.size()});
    const size_t longest = std::max({a.stateNames.size(), a.stateClips.size(),
                                     a.stateParameters.size(), a.stateParameterKinds.size()});
    if (rows != longest)
        problems.push_back("the extra state lists differ in length (stateNames " +
                           std::to_string(a.stateNames.size()) + ", stateClips " +
                           std::to_string(a.stateClips.size()) + ", stateParameters " +
                           std::to_string(a.stateParameters.size()) + ", stateParameterKinds " +
                           std::to_string(a.stateParameterKinds.size()) +
                           "); only the first " + std::to_string(rows) + " rows are used");
    for (size_t i = 0; i < rows; ++i) {
        const std::string& name = a.stateNames[i];
        const std::string& kind = a.stateParameterKinds[i];
        const std::string& parameter = a.stateParameters[i];
        const std::string row = "extra state " + std::to_string(i);
        // The tests form one chain, so a row gets at most one message, for its first fault. The
        // name comes first because the later messages quote it.
        if (name.empty()) {
            problems.push_back(row + " has no name; it is left out");
        } else if (IsBuiltIn(name) || HasName(states, name)) {
            problems.push_back(row + " \"" + name +
                               "\" takes a built-in or repeated state name; it is left out");
        } else if (kind != "bool" && kind != "trigger") {
            problems.push_back(row + " \"" + name + "\" has parameter kind \"" + kind +
                               "\", expected \"bool\" or \"trigger\"; it is left out");
        } else if (parameter.empty()) {
            problems.push_back(row + " \"" + name + "\" has no parameter; it is left out");
        } else {
            // A row with a null clip is still added; Animator::Enter reports it when the state
            // starts.
            AddRow(states, name, a.stateClips[i], parameter,
                   kind == "bool" ? StateMode::Held : StateMode::Once);
        }
    }

    // Table order is priority order: a model's own states outrank the built-in ones.
    if (!a.attackTrigger.empty())
        AddRow(states, "Attack", a.attack, a.attackTrigger, StateMode::Once);
    if (!a.walkBool.empty()) AddRow(states, "Walk", a.walk, a.walkBool, StateMode::Held);
    // Added without condition and last. LocomotionState relies on it to find a state, and since it
    // stops at a default row, held rows placed after this one would never be chosen.
    AddRow(states, "Idle", a.idle, "", StateMode::Default);

    for (const AnimatorState& s : states) {
        if (s.mode != StateMode::Held) continue;
        // With walkBool and attackTrigger both "walk", this reports Walk against Attack. Both rows
        // stay in the table, and the animator keeps bools and triggers in separate sets.
        for (const AnimatorState& other : states)
            if (other.mode == StateMode::Once && other.parameter == s.parameter)
                problems.push_back("parameter \"" + s.parameter + "\" is the bool of state \"" +
                                   s.name + "\" and the trigger of state \"" + other.name + "\"");
    }
}

// Reads the fields and not the built table, so parameters set before the first frame are checked
// properly too.
ParameterUse UseOf(const Animator& a, const std::string& name) {
    // Must come first, or an empty name would match an empty walkBool.
    if (name.empty()) return ParameterUse::None;
    // The order decides a name used both ways: a shared "walk" counts as a bool, so
    // SetTrigger("walk") logs a warning but still stores the trigger.
    if (name == a.walkBool) return ParameterUse::Bool;
    if (name == a.attackTrigger) return ParameterUse::Trigger;
    // Names and clips are not looked at, so a row the table leaves out for a missing name still
    // counts as a use. A row of unknown kind is passed over and the search goes on.
    const size_t rows = std::min(a.stateParameters.size(), a.stateParameterKinds.size());
    for (size_t i = 0; i < rows; ++i) {
        if (a.stateParameters[i] != name) continue;
        if (a.stateParameterKinds[i] == "bool") return ParameterUse::Bool;
        if (a.stateParameterKinds[i] == "trigger") return ParameterUse::Trigger;
    }
    return ParameterUse::None;
}

}  // namespace Brisela::Platform::Detail
