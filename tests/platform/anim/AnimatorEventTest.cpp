// Clip events: the frame each one fires in, loops and long frames, delivery to reflected
// methods, the missing-method warning, time scale 0, and handlers that destroy things.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/anim/AnimFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::Animator;
using Platform::GameObject;
using Platform::LogLevel;
using Platform::Ref;
using Platform::Time;

// Gives a clip events at chosen times, plays it on an Animator frame by frame and reads from the
// probe which methods ran, how often and in which frame. The event times sit between frame
// boundaries where the exact frame matters, so rounding cannot move a call to a neighbouring
// frame. Later tests change what surrounds the delivery: long frames, a state that ends mid-frame,
// several listeners, stopped time and handlers that destroy objects while an event is being
// delivered.
class AnimatorEvents : public AnimFixture {};

TEST_F(AnimatorEvents, EachEventFiresOnceInTheFrameItsTimeIsPassed) {
    struct Case {
        const char* label;
        bool loop;
        std::vector<float> times;
        std::vector<int64_t> frames;  // counted from the animator's first frame, 1-based
    };
    // A 0.71 s clip over 90 frames of 1/60 s; 0.305 s falls in frame 19, 0.71 s in frame 43.
    const Case cases[] = {
        {"at 0", false, {0.0f}, {1}},
        {"mid", false, {0.305f}, {19}},
        {"at the end", false, {0.71f}, {43}},
        {"out of order", false, {0.71f, 0.0f, 0.305f}, {1, 19, 43}},
        {"looping at 0", true, {0.0f}, {1, 43, 86}},
        {"looping mid", true, {0.305f}, {19, 61}},
        {"looping at the end", true, {0.71f}, {43, 86}},
        {"looping at 0 and the end", true, {0.0f, 0.71f}, {1, 43, 43, 86, 86}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Events events;
        for (float t : c.times) events.push_back({t, "HitTarget"});
        // Each case makes a new animator. Those of earlier cases keep running, but their calls go
        // to their own probes.
        Animated()->idle = Clip("Clip", 0.71f, c.loop, events);
        // Taken before the first frame, so the frame that enters the state counts as 1 after the
        // subtraction.
        const int64_t before = Time::frameCount();
        Frames(90);
        std::vector<int64_t> frames;
        for (int64_t f : probe->Frames("HitTarget")) frames.push_back(f - before);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(AnimatorEvents, LongFramesFireEveryCrossingInTimeOrder) {
    struct Case {
        const char* label;
        bool loop;
        std::vector<int> hitsAfterEachFrame;
    };
    // A 0.1 s clip, HitTarget at 0.05 s and Footstep at 0.06 s, frames of 0.3 s.
    const Case cases[] = {
        {"looping", true, {3, 6, 9}},
        {"once", false, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Footstep is listed first although it comes later, so the alternation checked below can
        // only come from ordering by time.
        Animated()->idle = Clip("Short", 0.1f, c.loop, {{0.06f, "Footstep"}, {0.05f, "HitTarget"}});
        for (int expected : c.hitsAfterEachFrame) {
            engine->Frame(0.3f);
            EXPECT_EQ(probe->Count("HitTarget"), expected);
            EXPECT_EQ(probe->Count("Footstep"), expected);
        }
        // Even positions are HitTarget and odd ones Footstep, across passes within one frame as
        // well as across frames.
        for (size_t i = 0; i < probe->calls.size(); ++i)
            EXPECT_EQ(probe->calls[i].method, i % 2 == 0 ? "HitTarget" : "Footstep") << i;
    }
}

TEST_F(AnimatorEvents, AFrameThatEndsAnAttackPlaysItsRestInTheNextState) {
    Animator* a = Animated();
    a->attack = Clip("Attack", 0.1f, false, {{0.05f, "HitTarget"}});
    a->idle = Clip("Idle", 1.0f, true, {{0.02f, "Footstep"}, {0.3f, "Footstep"}});
    // Enters Idle but stops short of its first footstep at 0.02 s, so any Footstep heard later
    // comes from the return to Idle.
    engine->Frame(0.01f);
    a->SetTrigger("attack");
    // The attack uses 0.1 s of this frame and Idle gets the other 0.22 s, counted from its start
    // and not from the earlier 0.01 s. That passes the footstep at 0.02 s but not the one at 0.3
    // s.
    engine->Frame(0.32f);
    ASSERT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(probe->calls[0].method, "HitTarget");
    EXPECT_EQ(probe->calls[1].method, "Footstep");
    EXPECT_EQ(a->stateName(), "Idle");
    EXPECT_NEAR(a->stateTime(), 0.22, 1e-5);
}

TEST_F(AnimatorEvents, AnEventCallsTheMethodOnEveryComponentOfTheAnimatorsObject) {
    Animator* a = Animated();
    a->idle = Clip("Idle", 1.0f, true, {{0.0f, "HitTarget"}});
    AnimEventProbe* first = probe;
    auto* disabled = a->gameObject()->AddComponent<AnimEventProbe>();
    disabled->SetEnabled(false);
    auto* elsewhere = Create("Other")->AddComponent<AnimEventProbe>();
    // A child is included because delivery stays on the animator's own object and does not go down
    // the hierarchy.
    auto* child = Create("Child", a->gameObject())->AddComponent<AnimEventProbe>();
    Frames(1);
    EXPECT_EQ(first->Count("HitTarget"), 1);
    EXPECT_EQ(disabled->Count("HitTarget"), 1) << "like the engines, disabled scripts hear it";
    EXPECT_EQ(elsewhere->Count("HitTarget"), 0);
    EXPECT_EQ(child->Count("HitTarget"), 0);
    EXPECT_EQ(first->Count("Footstep"), 0);
}

TEST_F(AnimatorEvents, AnEventNoComponentListsWarnsOncePerClipAndFunction) {
    Platform::ScopedLogCapture log;
    // Roar and Growl are names the probe does not list; HitTarget is listed and must cause no
    // warning.
    auto* bite = Clip("Bite", 0.2f, true, {{0.05f, "Roar"}, {0.1f, "Growl"}, {0.15f, "HitTarget"}});
    Animated("Goblin")->idle = bite;
    Animated("Troll")->idle = bite;
    auto* other = Clip("Snap", 0.2f, true, {{0.05f, "Roar"}});
    Animated("Imp")->idle = other;
    // One second is five passes of each clip, so a warning given per pass or per animator would
    // show up in the counts.
    Frames(60);
    EXPECT_EQ(Matching(log, LogLevel::Warning, {"\"Roar\"", "clip \"Bite\"", "\"Goblin\""}), 1);
    EXPECT_EQ(Matching(log, LogLevel::Warning, {"\"Roar\""}), 2) << "once for Bite, once for Snap";
    EXPECT_EQ(Matching(log, LogLevel::Warning, {"\"Growl\"", "clip \"Bite\""}), 1);
    EXPECT_EQ(Matching(log, LogLevel::Warning, {"HitTarget"}), 0);
    EXPECT_EQ(probe->Count("HitTarget"), 0) << "the Imp's clip has no HitTarget";
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}

TEST_F(AnimatorEvents, TimeScaleZeroFreezesStatesTimeAndEvents) {
    Animator* a = Animated();
    // The event at 0.505 s lies beyond the 10 frames played before the freeze, so 60 more running
    // frames would reach it.
    a->idle = Clip("Idle", 1.0f, true, {{0.505f, "HitTarget"}});
    a->attack = Clip("Attack", 0.5f, false);
    Frames(10);
    Time::SetTimeScale(0);
    a->SetTrigger("attack");
    // Created while time stands still, and from here on probe belongs to this object.
    Animator* late = Animated("Late");
    late->idle = Clip("Idle", 1.0f, true, {{0.0f, "HitTarget"}});
    Frames(60);
    EXPECT_EQ(a->stateName(), "Idle");
    EXPECT_NEAR(a->stateTime(), 10 * kFrame, 1e-6);
    // The trigger is kept through the freeze and starts the attack in the first frame that has
    // time again.
    EXPECT_TRUE(a->IsTriggerSet("attack"));
    EXPECT_EQ(late->stateName(), "") << "not even the first state is entered";
    EXPECT_EQ(probe->Count("HitTarget"), 0);
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(a->stateName(), "Attack");
    EXPECT_EQ(late->stateName(), "Idle");
    // The late animator enters Idle in this frame, which fires its event at 0.
    EXPECT_EQ(probe->Count("HitTarget"), 1);
}

TEST_F(AnimatorEvents, HandlersThatDestroyThingsCrashNothing) {
    struct Case {
        const char* label;
        // Receives the listener that is acting, the one added after it, and the animator that is
        // delivering the event.
        std::function<void(AnimEventProbe& self, AnimEventProbe& second, Animator&)> act;
        int secondHits, secondSteps;  // what the second listener hears in that frame
        bool animatorLives;
    };
    // A count of -1 means the second listener was destroyed before it heard anything; 0 means it
    // lived on but delivery stopped before reaching it. Destroying or disabling the animator also
    // drops the Footstep that was due in the same frame.
    const Case cases[] = {
        {"destroys a later listener at once",
         [](AnimEventProbe&, AnimEventProbe& second, Animator&) {
             Platform::Object::DestroyImmediate(&second);
         },
         -1, -1, true},
        {"destroys itself at once",
         [](AnimEventProbe& self, AnimEventProbe&, Animator&) {
             Platform::Object::DestroyImmediate(&self);
         },
         1, 1, true},
        {"destroys the animator at once",
         [](AnimEventProbe&, AnimEventProbe&, Animator& a) {
             Platform::Object::DestroyImmediate(&a);
         },
         0, 0, false},
        {"disables the animator",
         [](AnimEventProbe&, AnimEventProbe&, Animator& a) { a.SetEnabled(false); }, 0, 0, true},
        {"destroys the object at once",
         [](AnimEventProbe& self, AnimEventProbe&, Animator&) {
             Platform::Object::DestroyImmediate(self.gameObject());
         },
         -1, -1, false},
        {"destroys the object at the frame's end",
         [](AnimEventProbe& self, AnimEventProbe&, Animator&) {
             Platform::Object::Destroy(self.gameObject());
         },
         1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Platform::ScopedLogCapture log;
        Animator* a = Animated();
        // Both at the same time: HitTarget first, by list order.
        a->idle = Clip("Idle", 1.0f, true, {{0.105f, "HitTarget"}, {0.105f, "Footstep"}});
        AnimEventProbe* first = probe;
        // A Ref turns false once its object is destroyed, so the checks below can ask what
        // survived without touching a dead pointer.
        Ref<AnimEventProbe> second(a->gameObject()->AddComponent<AnimEventProbe>());
        Ref<Animator> animator(a);
        Ref<GameObject> object(a->gameObject());
        int secondHits = -1, secondSteps = -1;
        // The pointer is captured by value and the case's other locals by reference, so this
        // handler may run only while the loop body is still active.
        first->onCall = [&, first](const std::string& method) {
            // Only the first pass: later ones would reach what the first one destroyed.
            if (method == "HitTarget" && first->Count("HitTarget") == 1) c.act(*first, *second, *a);
        };
        // Keeps the counts at the moment of each call. When the object is destroyed at the frame's
        // end, the listener is gone by the time the frames return, and only these copies remain.
        second->onCall = [&](const std::string&) {
            secondHits = second->Count("HitTarget");
            secondSteps = second->Count("Footstep");
        };
        Frames(7);  // 0.105 s passes in frame 7
        if (second) {
            secondHits = second->Count("HitTarget");
            secondSteps = second->Count("Footstep");
        }
        EXPECT_EQ(secondHits, c.secondHits);
        EXPECT_EQ(secondSteps, c.secondSteps);
        // Goes on past 1.105 s, where the loop reaches the events again, so a surviving animator
        // also has to deliver once more after the destruction.
        Frames(70);
        EXPECT_EQ(static_cast<bool>(animator), c.animatorLives);
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
        // Its handlers hold this case's locals: it must not outlive them.
        if (object) Platform::Object::DestroyImmediate(object.get());
    }
}

}  // namespace
}  // namespace Brisela::Testing
