// Clip validation: the Animator plays only what these checks accept, and logs the rest once.
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Brisela::Platform {

namespace {
std::string Seconds(float value) {
    std::ostringstream out;
    out << value << " s";
    return out.str();
}
}  // namespace

void AnimationClip::AddEvent(float time, std::string function) {
    // Pads the shorter list first so that the new pair lines up even in a malformed clip.
    size_t count = std::max(eventTimes.size(), eventFunctions.size());
    eventTimes.resize(count, 0.0f);
    // With 3 times and 1 function, two empty names are added and the new pair gets index 3.
    // IsPlayableEvent refuses empty names, so the padding never fires.
    eventFunctions.resize(count);
    eventTimes.push_back(time);
    eventFunctions.push_back(std::move(function));
}

float AnimationClip::playableDuration() const {
    // NaN, infinity, zero and negative lengths all come out as 0, so callers need only test for a
    // positive result before they divide by it.
    return std::isfinite(duration) && duration > 0 ? duration : 0.0f;
}

size_t AnimationClip::eventCount() const {
    return std::min(eventTimes.size(), eventFunctions.size());
}

bool AnimationClip::IsPlayableEvent(size_t index) const {
    // The index test must come first: eventCount is the shorter list's size, so passing it makes
    // the index valid in both lists.
    if (index >= eventCount() || eventFunctions[index].empty()) return false;
    float t = eventTimes[index];
    // Both ends count: with a duration of 0.8 an event at 0.8 can fire and one at 0.81 cannot. A
    // clip of length 0 accepts only events at 0.
    return std::isfinite(t) && t >= 0 && t <= playableDuration();
}

std::vector<std::string> AnimationClip::Problems() const {
    std::vector<std::string> problems;
    // A duration of exactly 0 passes here and is mentioned only if the clip also loops. An
    // infinite duration on a looping clip gives both messages.
    if (!std::isfinite(duration) || duration < 0)
        problems.push_back("duration " + Seconds(duration) + " is not a length; it plays as 0 s");
    if (loop && playableDuration() == 0)
        problems.push_back("loops but lasts 0 s; it plays once");
    if (eventTimes.size() != eventFunctions.size())
        problems.push_back(std::to_string(eventTimes.size()) + " event times but " +
                           std::to_string(eventFunctions.size()) +
                           " event functions; the unpaired entries never fire");
    for (size_t i = 0; i < eventCount(); ++i) {
        if (eventFunctions[i].empty()) {
            problems.push_back("event " + std::to_string(i) + " at " + Seconds(eventTimes[i]) +
                               " names no function");
        } else if (!IsPlayableEvent(i)) {
            problems.push_back("event " + std::to_string(i) + " (" + eventFunctions[i] + ") at " +
                               Seconds(eventTimes[i]) + " lies outside 0.." +
                               Seconds(playableDuration()) + " and never fires");
        }
    }
    return problems;
}

std::string AnimationClip::Describe() const {
    std::string text = "clip \"" + name() + "\"";
    if (!resourcePath().empty()) text += " (" + resourcePath() + ")";
    return text;
}

void AnimationClip::Reflect(FieldList& fields) {
    Asset::Reflect(fields);
    fields.Field("duration", duration);
    fields.Field("loop", loop);
    fields.Field("eventTimes", eventTimes);
    fields.Field("eventFunctions", eventFunctions);
}

}  // namespace Brisela::Platform
