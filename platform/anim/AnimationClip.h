// An animation clip as data: its length, whether it loops, and named events at set times that
// the Animator delivers to the methods of its object's components.
#pragma once

#include <string>
#include <vector>

#include "platform/content/Asset.h"

namespace Brisela::Platform {

// Content: {"kind": "asset", "type": "AnimationClip", "fields": {"duration": 0.8, "loop": false,
// "eventTimes": [0.35], "eventFunctions": ["HitTarget"]}}. Event i is (eventTimes[i],
// eventFunctions[i]); the lists are parallel because reflection holds no lists of structs.
class AnimationClip : public Asset {
    MT_TYPE(AnimationClip, Asset)

public:
    float duration = 1.0f;  // seconds
    bool loop = false;
    std::vector<float> eventTimes;           // seconds from the clip's start, 0..duration
    std::vector<std::string> eventFunctions;  // method names, see Animator

    // Appends one event (for clips made in code).
    void AddEvent(float time, std::string function);

    // The length the Animator plays: `duration`, or 0 when it is negative or not a number.
    float playableDuration() const;
    // Whether the Animator plays it as a loop: `loop` with a positive length.
    bool playsAsLoop() const { return loop && playableDuration() > 0; }
    // Number of events the two lists pair up.
    size_t eventCount() const;
    // Whether event `index` can fire: paired, names a function, lies within the clip.
    bool IsPlayableEvent(size_t index) const;

    // What is wrong with the clip, one sentence each, empty when nothing is; the Animator logs
    // these once per clip when it first plays it.
    std::vector<std::string> Problems() const;
    // "clip \"Bite\" (Monsters/Bite)" for messages: the name, and the file when loaded.
    std::string Describe() const;

    void Reflect(FieldList& fields) override;
};

}  // namespace Brisela::Platform
