// Clips and animated models from JSON resources: loading, malformed files reported with their
// file, and faulty clips whose problems are logged once when they first play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/Resources.h"
#include "tests/platform/anim/AnimFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::AnimationClip;
using Platform::Animator;
using Platform::GameObject;
using Platform::LogLevel;
using Platform::Resources;

// Writes JSON resources into a temporary root, loads them through Resources and plays the results
// on Animators, comparing what the probe heard and what was logged. Problems are caught at two
// stages: a file that cannot be read as a clip fails at load and gives null, while a readable clip
// with faulty values loads quietly and is reported when it plays. The tests follow both stages,
// and one calls the clip's own checks directly on clips built in code.
class AnimationClipContent : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        // The template below names this component in JSON, so its type has to be registered before
        // the template is loaded.
        Platform::TypeRegistry::Register<AnimEventProbe>();
    }
};

TEST_F(AnimationClipContent, AModelAuthoredInJsonPlaysItsClipsEvents) {
    // The two event lists pair up by index: HitTarget belongs to 0.205 s and Footstep to 0 s,
    // deliberately out of time order.
    WriteResource("Anim/Bite.json", R"({"kind": "asset", "type": "AnimationClip", "fields": {
        "duration": 0.39, "loop": false,
        "eventTimes": [0.205, 0.0], "eventFunctions": ["HitTarget", "Footstep"]}})");
    WriteResource("Anim/Rest.json", R"({"kind": "asset", "type": "AnimationClip",
        "fields": {"duration": 2, "loop": true}})");
    // References between resources leave out the ".json" that the written files carry. The attack
    // listens to the trigger "bite" here instead of the default name.
    WriteResource("Monsters/Goblin.json", R"({"kind": "template", "root": {"name": "Goblin",
        "components": [
            {"type": "Animator", "idle": {"resource": "Anim/Rest"},
             "attack": {"resource": "Anim/Bite"}, "attackTrigger": "bite", "walkBool": ""},
            {"type": "AnimEventProbe"}]}})");

    auto* bite = Resources::Load<AnimationClip>("Anim/Bite");
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->duration, 0.39f);
    EXPECT_FALSE(bite->loop);
    // The loaded lists keep the order of the file; playing in time order must not depend on the
    // author having sorted them.
    EXPECT_EQ(bite->eventTimes, (std::vector<float>{0.205f, 0.0f}));
    EXPECT_EQ(bite->eventFunctions, (std::vector<std::string>{"HitTarget", "Footstep"}));
    EXPECT_EQ(bite->Describe(), "clip \"Bite\" (Anim/Bite)");

    auto* tpl = Resources::Load<GameObject>("Monsters/Goblin");
    ASSERT_NE(tpl, nullptr);
    GameObject* goblin = engine->Instantiate(*tpl);
    auto* animator = goblin->GetComponent<Animator>();
    // The fixture's probe member is set only by Animated, so the probe of an instantiated template
    // has to be fetched from the object.
    auto* heard = goblin->GetComponent<AnimEventProbe>();
    ASSERT_NE(animator, nullptr);
    // The reference inside the template resolves to the very clip loaded above, not to a second
    // copy.
    EXPECT_EQ(animator->attack.get(), bite);
    Frames(1);
    animator->SetTrigger("bite");
    // The attack starts in this frame, and its event at 0 s fires in the same frame.
    Frames(1);
    EXPECT_EQ(animator->stateName(), "Attack");
    EXPECT_EQ(heard->Count("Footstep"), 1);
    // Twelve frames of the attack would be 0.2 s, still short of 0.205 s, so the thirteenth is the
    // one that fires HitTarget.
    Frames(12);  // 13 frames: 0.2167 s
    EXPECT_EQ(heard->Count("HitTarget"), 1);
    EXPECT_EQ(heard->calls.back().method, "HitTarget");
    Frames(11);  // 24 frames: past 0.39 s
    EXPECT_EQ(animator->stateName(), "Idle");
}

TEST_F(AnimationClipContent, MalformedClipFilesAreReportedWithTheirFileAndLoadAsNull) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> fragments;
    };
    // In turn: a word where a number belongs, a number where a list belongs, a field the type does
    // not have, and text that breaks off. Each message must name the file and, where there is one,
    // the field.
    const Case cases[] = {
        {"Anim/Words", R"({"kind": "asset", "type": "AnimationClip",
            "fields": {"duration": "long"}})",
         {"Anim/Words.json", "\"duration\""}},
        {"Anim/Scalar", R"({"kind": "asset", "type": "AnimationClip",
            "fields": {"eventTimes": 0.5}})",
         {"Anim/Scalar.json", "\"eventTimes\""}},
        {"Anim/Structs", R"({"kind": "asset", "type": "AnimationClip",
            "fields": {"events": [{"time": 0.5, "function": "HitTarget"}]}})",
         {"Anim/Structs.json", "\"events\"", "no such field"}},
        {"Anim/Cut", R"({"kind": "asset", "type": "AnimationClip", "fields": {)",
         {"Anim/Cut.json", "not valid JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case, so the counts of one reported problem start from zero.
        Platform::ScopedLogCapture log;
        WriteResource(std::string(c.file) + ".json", c.text);
        EXPECT_EQ(Resources::Load<AnimationClip>(c.file), nullptr);
        EXPECT_EQ(Matching(log, LogLevel::Error, c.fragments), 1);

        Animator* a = Animated();
        // This loads the bad file a second time, after its load error was counted, and gives the
        // animator a null clip. Three frames then show that the missing clip is reported once and
        // not per frame.
        a->idle = Resources::Load<AnimationClip>(c.file);
        Frames(3);
        EXPECT_EQ(Matching(log, LogLevel::Error, {"state \"Idle\" has no clip"}), 1);
        EXPECT_EQ(a->stateName(), "Idle");
    }
}

TEST_F(AnimationClipContent, ClipProblemsNameWhatIsWrong) {
    struct Case {
        const char* label;
        float duration;
        bool loop;
        std::vector<float> times;
        std::vector<std::string> functions;
        std::vector<std::string> problems;  // a fragment of each, in order
        // Expected answer for each event by index; a clip can have a problem and still have
        // playable events, as the zero-length loop does.
        std::vector<bool> playable;
    };
    // Both ends count as inside the clip: events at 0, 0.5 and 1 s are all playable in a clip of 1
    // s. With two times but one function, the second event has no partner at its index and is not
    // playable.
    const Case cases[] = {
        {"sound", 1, true, {0, 0.5f, 1}, {"A", "B", "C"}, {}, {true, true, true}},
        {"negative length", -1, false, {}, {}, {"duration -1 s is not a length"}, {}},
        {"zero-length loop", 0, true, {0}, {"A"}, {"loops but lasts 0 s"}, {true}},
        {"more times than functions", 1, false, {0.2f, 0.4f}, {"A"},
         {"2 event times but 1 event functions"}, {true, false}},
        {"no function", 1, false, {0.2f}, {""}, {"event 0 at 0.2 s names no function"}, {false}},
        {"after the end", 1, false, {1.5f}, {"A"}, {"event 0 (A) at 1.5 s lies outside 0..1 s"},
         {false}},
        {"before the start", 1, false, {-0.1f}, {"A"}, {"lies outside"}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AnimationClip clip;
        clip.duration = c.duration;
        clip.loop = c.loop;
        clip.eventTimes = c.times;
        clip.eventFunctions = c.functions;
        std::vector<std::string> problems = clip.Problems();
        // The sizes must agree before the loop below uses one index for both lists, hence ASSERT.
        ASSERT_EQ(problems.size(), c.problems.size());
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
        for (size_t i = 0; i < c.playable.size(); ++i)
            EXPECT_EQ(clip.IsPlayableEvent(i), c.playable[i]) << "event " << i;
    }
}

TEST_F(AnimationClipContent, AFaultyClipIsReportedOnceWithItsFileAndPlaysItsSoundEvents) {
    // Of the three events only the first is sound: 0.9 s lies past the 0.5 s length, and 0.2 s has
    // no function at its index. That makes two problems.
    WriteResource("Anim/Odd.json", R"({"kind": "asset", "type": "AnimationClip", "fields": {
        "duration": 0.5, "loop": true,
        "eventTimes": [0.105, 0.9, 0.2], "eventFunctions": ["HitTarget", "Footstep"]}})");
    Platform::ScopedLogCapture log;
    auto* odd = Resources::Load<AnimationClip>("Anim/Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(log.sink().entries.size(), 0u) << "the file itself is well formed";
    Animated("Goblin")->idle = odd;
    // Saved because the next Animated call replaces the probe. Both objects play the same clip,
    // which shows that the report is made once per clip and not once per animator.
    AnimEventProbe* goblin = probe;
    Animated("Troll")->idle = odd;
    Frames(120);  // four loops
    EXPECT_EQ(Matching(log, LogLevel::Error, {"(Anim/Odd)", "3 event times but 2"}), 1);
    EXPECT_EQ(Matching(log, LogLevel::Error, {"(Anim/Odd)", "event 1 (Footstep) at 0.9 s"}), 1);
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);
    // 120 frames are 2 s, so HitTarget falls at 0.105, 0.605, 1.105 and 1.605 s.
    EXPECT_EQ(goblin->Count("HitTarget"), 4);
    EXPECT_EQ(goblin->Count("Footstep"), 0);
    EXPECT_EQ(probe->Count("HitTarget"), 4);
}

}  // namespace
}  // namespace Brisela::Testing
