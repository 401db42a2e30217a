// The Animator's state machine: the walk bool, the attack trigger and its queueing rule, extra
// states authored per model, speed, pausing, and the authoring mistakes it reports.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentJson.h"
#include "tests/platform/anim/AnimFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::Animator;
using Platform::LogLevel;

// Sets bools and triggers on an Animator, advances whole frames and compares the state's name and
// clock with what the rules predict. Parameters take effect at the next frame, and a trigger stays
// set until a transition uses it or it is reset. Most tests start from the same three-state
// monster, and its attack calls HitTarget on entry, so the probe's count tells how many attacks
// began. Others add states, break the authoring on purpose, pause the animator or copy it.
class AnimatorTransitions : public AnimFixture {
protected:
    // Idle and Walk loop for 1 s; Attack lasts 0.255 s (16 frames) and calls HitTarget at 0.
    Animator* Monster() {
        Animator* a = Animated();
        a->idle = Clip("Idle", 1.0f, true);
        a->walk = Clip("Walk", 1.0f, true);
        a->attack = Clip("Attack", 0.255f, false, {{0.0f, "HitTarget"}});
        return a;
    }
};

TEST_F(AnimatorTransitions, WalkBoolSwitchesBetweenIdleAndWalk) {
    Animator* a = Monster();
    // No state is entered on creation; the first frame does that.
    EXPECT_EQ(a->stateName(), "");
    struct Step {
        const char* label;
        // Left empty, the step does not touch the bool and simply lets a frame pass.
        std::optional<bool> walk;
        const char* state;
        int framesInState;  // a restart shows as 1
    };
    const Step steps[] = {
        {"first frame", std::nullopt, "Idle", 1},
        {"walk on", true, "Walk", 1},
        {"still walking", std::nullopt, "Walk", 2},
        {"walk set again", true, "Walk", 3},
        {"walk off", false, "Idle", 1},
        {"walk on again", true, "Walk", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        if (s.walk) a->SetBool("walk", *s.walk);
        Frames(1);
        EXPECT_EQ(a->stateName(), s.state);
        EXPECT_EQ(a->GetBool("walk"), s.walk.value_or(a->GetBool("walk")));
        // The frame that enters a state already counts toward its clock, so a fresh state reads
        // one frame. After "walk set again" it reads three, which shows that setting a bool to the
        // value it has does not restart the state.
        EXPECT_NEAR(a->stateTime(), s.framesInState * kFrame, 1e-6);
    }
}

TEST_F(AnimatorTransitions, ParametersSetBeforeTheFirstFrameChooseTheFirstState) {
    struct Case {
        const char* label;
        bool walk, attack;
        const char* state;
    };
    const Case cases[] = {
        {"nothing set", false, false, "Idle"},
        {"walk", true, false, "Walk"},
        {"attack", false, true, "Attack"},
        {"walk and attack", true, true, "Attack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Animator* a = Monster();
        // The replacement Idle calls Footstep at 0, so even a brief pass through Idle on the way
        // to Walk or Attack would leave a call behind.
        a->idle = Clip("Idle", 1.0f, true, {{0.0f, "Footstep"}});
        a->SetBool("walk", c.walk);
        if (c.attack) a->SetTrigger("attack");
        Frames(1);
        EXPECT_EQ(a->stateName(), c.state);
        // The conversion to std::string makes this compare the text; two const char pointers would
        // compare addresses.
        EXPECT_EQ(probe->Count("Footstep"), c.state == std::string("Idle") ? 1 : 0)
            << "only the first state is entered";
        EXPECT_FALSE(a->IsTriggerSet("attack"));
    }
}

TEST_F(AnimatorTransitions, AttackPlaysOnceFromItsStartThenReturnsPerTheWalkBool) {
    for (bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "walking" : "standing");
        Animator* a = Monster();
        // The attack returns to the state the bool asks for, not to a fixed one.
        const char* back = walking ? "Walk" : "Idle";
        a->SetBool("walk", walking);
        Frames(5);
        a->SetTrigger("attack");
        EXPECT_TRUE(a->IsTriggerSet("attack"));
        Frames(1);
        EXPECT_EQ(a->stateName(), "Attack");
        EXPECT_FALSE(a->IsTriggerSet("attack")) << "the transition consumes the trigger";
        EXPECT_EQ(probe->Count("HitTarget"), 1);
        Frames(14);  // 15 frames: 0.25 s of 0.255
        EXPECT_EQ(a->stateName(), "Attack");
        Frames(1);
        EXPECT_EQ(a->stateName(), back);
        // The attack ends 0.255 s into 16 frames of 0.2667 s in total, so the next state begins
        // with the remaining 0.0117 s.
        EXPECT_NEAR(a->stateTime(), 16 * kFrame - 0.255, 1e-5) << "the frame's rest goes on";
        // Two more seconds show that neither the used trigger nor the end of the attack starts
        // another one.
        Frames(120);
        EXPECT_EQ(a->stateName(), back);
        EXPECT_EQ(probe->Count("HitTarget"), 1);
    }
}

TEST_F(AnimatorTransitions, TriggerSetDuringAnAttackQueuesOneMoreUntilReset) {
    struct Case {
        const char* label;
        int setsDuringAttack;
        bool resetAfter;
        int attacks;
    };
    // The trigger is a flag and not a counter, so three sets during an attack queue one more
    // attack, the same as one set.
    const Case cases[] = {
        {"none", 0, false, 1},
        {"once", 1, false, 2},
        {"three times", 3, false, 2},
        {"set then reset", 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Animator* a = Monster();
        Frames(2);
        a->SetTrigger("attack");
        // These frames include the one that starts the attack, so the attack is 6 frames old when
        // the loop begins.
        Frames(6);
        for (int i = 0; i < c.setsDuringAttack; ++i) {
            a->SetTrigger("attack");
            Frames(1);
        }
        if (c.resetAfter) a->ResetTrigger("attack");
        EXPECT_EQ(a->stateName(), "Attack");
        EXPECT_EQ(a->IsTriggerSet("attack"), c.setsDuringAttack > 0 && !c.resetAfter)
            << "a playing attack is never interrupted and leaves the trigger set";
        // Each set in the loop used one frame. With three sets the attack is 9 frames old, and 16
        // - 6 - 3 = 7 more bring it to the frame in which it ends.
        Frames(16 - 6 - c.setsDuringAttack);  // the first attack's last frame
        // A queued attack starts within the frame that ends the first, with no frame of Idle
        // between, and uses up the trigger.
        EXPECT_EQ(a->stateName(), c.attacks > 1 ? "Attack" : "Idle");
        EXPECT_FALSE(a->IsTriggerSet("attack"));
        Frames(60);
        EXPECT_EQ(a->stateName(), "Idle");
        EXPECT_EQ(probe->Count("HitTarget"), c.attacks);
    }
}

TEST_F(AnimatorTransitions, ExtraStatesAuthoredPerModelOutrankTheBuiltInOnes) {
    Animator* a = Monster();
    // The four lists describe one state per index: its name, its clip, the parameter it listens to
    // and whether that is a bool or a trigger.
    a->stateNames = {"Stunned", "Roar"};
    a->stateClips = {Clip("Stunned", 1.0f, true), Clip("Roar", 0.51f, true)};
    a->stateParameters = {"stunned", "roar"};
    a->stateParameterKinds = {"bool", "trigger"};
    struct Step {
        const char* label;
        std::function<void()> act;
        int frames;
        const char* state;
    };
    // The steps build on each other and walk stays on from the second one. Roar lasts 0.51 s, or
    // 30.6 frames: after 1 + 29 frames it is still playing, and the next frame ends it and starts
    // the queued attack. A state started by a trigger plays through once even if its clip loops,
    // while one held by a bool lasts as long as the bool is set.
    const Step steps[] = {
        {"rest", [] {}, 1, "Idle"},
        {"walk", [&] { a->SetBool("walk", true); }, 1, "Walk"},
        {"stunned over walk", [&] { a->SetBool("stunned", true); }, 1, "Stunned"},
        {"attack over held", [&] { a->SetTrigger("attack"); }, 1, "Attack"},
        {"back to the first held", [] {}, 16, "Stunned"},
        {"stun off", [&] { a->SetBool("stunned", false); }, 1, "Walk"},
        {"roar before attack",
         [&] {
             // Attack is set first and Roar still wins, so the order of the calls does not decide.
             // The attack trigger stays set and waits for Roar to end.
             a->SetTrigger("attack");
             a->SetTrigger("roar");
         },
         1, "Roar"},
        {"roar plays once despite its loop flag", [] {}, 29, "Roar"},
        {"the queued attack follows", [] {}, 1, "Attack"},
        {"then walk", [] {}, 16, "Walk"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        s.act();
        Frames(s.frames);
        EXPECT_EQ(a->stateName(), s.state);
    }
}

TEST_F(AnimatorTransitions, AuthoringMistakesAreLoggedOnceAndCrashNothing) {
    struct Case {
        const char* label;
        // Runs twice, before the first frame and again after 30 frames, so that a repeated mistake
        // has the chance to be reported again.
        std::function<void(Animator&)> author;
        LogLevel level;
        std::vector<std::string> fragments;
        const char* state;
    };
    const Case cases[] = {
        {"extra lists of different lengths",
         [](Animator& a) {
             a.stateNames = {"Stunned", "Roar"};
             // One clip against two entries in the other lists. The extra states are unusable, yet
             // the built-in ones must go on working.
             a.stateClips = {nullptr};
             a.stateParameters = {"stunned", "roar"};
             a.stateParameterKinds = {"bool", "trigger"};
         },
         LogLevel::Error, {"\"Monster\"", "differ in length", "stateClips 1"}, "Idle"},
        {"unknown parameter kind",
         [](Animator& a) {
             a.stateNames = {"Stunned"};
             a.stateClips = {nullptr};
             a.stateParameters = {"stunned"};
             a.stateParameterKinds = {"toggle"};
         },
         LogLevel::Error, {"\"Stunned\"", "\"toggle\"", "left out"}, "Idle"},
        {"extra state named like a built-in one",
         [](Animator& a) {
             a.stateNames = {"Walk"};
             a.stateClips = {nullptr};
             a.stateParameters = {"run"};
             a.stateParameterKinds = {"bool"};
         },
         LogLevel::Error, {"\"Walk\"", "built-in or repeated"}, "Idle"},
        {"attack with no clip",
         [](Animator& a) {
             // The attack is triggered without a clip to play. The animator must report it and be
             // back in Idle by the end of the frames.
             a.attack = nullptr;
             a.SetTrigger("attack");
         },
         LogLevel::Error, {"\"Monster\"", "state \"Attack\" has no clip"}, "Idle"},
        {"idle with no clip", [](Animator& a) { a.idle = nullptr; }, LogLevel::Error,
         {"state \"Idle\" has no clip"}, "Idle"},
        {"bool no state uses", [](Animator& a) { a.SetBool("wlak", true); }, LogLevel::Warning,
         {"no state uses the bool \"wlak\""}, "Idle"},
        {"trigger set on a bool", [](Animator& a) { a.SetTrigger("walk"); }, LogLevel::Warning,
         {"\"walk\" is set as a trigger", "as a bool"}, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A capture per case, so that the count of one below cannot include messages from earlier
        // cases.
        Platform::ScopedLogCapture log;
        Animator* a = Monster();
        c.author(*a);
        Frames(30);
        c.author(*a);
        Frames(30);
        // The same mistake was made twice and 60 frames were played, yet a single entry may match.
        EXPECT_EQ(Matching(log, c.level, c.fragments), 1);
        EXPECT_EQ(a->stateName(), c.state);
    }
}

TEST_F(AnimatorTransitions, DisabledOrInactiveAnimatorsKeepTheirStateAndTime) {
    struct Case {
        const char* label;
        // Called with true to pause and with false to resume.
        std::function<void(Animator&, bool)> pause;
    };
    const Case cases[] = {
        {"disabled", [](Animator& a, bool on) { a.SetEnabled(!on); }},
        {"object inactive", [](Animator& a, bool on) { a.gameObject()->SetActive(!on); }},
        {"parent inactive",
         [](Animator& a, bool on) { a.gameObject()->parent()->SetActive(!on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The parent exists for the last case, which pauses the animator by switching off the
        // object above it.
        Animator* a = Animated("Monster", Create("Parent"));
        a->idle = Clip("Idle", 1.0f, true, {{0.505f, "HitTarget"}});
        Frames(10);
        c.pause(*a, true);
        // A running animator would leave Idle within a frame of this. It is set back before
        // resuming, so the pause leaves no transition waiting.
        a->SetBool("walk", true);
        Frames(60);
        EXPECT_EQ(a->stateName(), "Idle");
        EXPECT_NEAR(a->stateTime(), 10 * kFrame, 1e-6);
        EXPECT_EQ(probe->Count("HitTarget"), 0);
        a->SetBool("walk", false);
        c.pause(*a, false);
        // With the 10 frames before the pause this makes 30 of its own time, or 0.5 s, just short
        // of the event at 0.505 s. Had the paused frames counted, the event would have fired long
        // before.
        Frames(20);
        EXPECT_EQ(probe->Count("HitTarget"), 0);
        Frames(1);  // frame 31 of its own time: 0.505 s passed
        EXPECT_EQ(probe->Count("HitTarget"), 1);
    }
}

TEST_F(AnimatorTransitions, SpeedMultipliesTheStateClockButNotTheTransitions) {
    struct Case {
        float speed;
        double seconds;  // after 30 frames
    };
    // 30 frames are 0.5 s, so speed 2 gives 1.0 s. A negative speed holds the clock at 0 and does
    // not run it backwards.
    const Case cases[] = {{1, 0.5}, {2, 1.0}, {0.5f, 0.25}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Animator* a = Monster();
        // Long and not looping, so even at double speed the clock neither wraps nor reaches the
        // end within 30 frames.
        a->idle = Clip("Long", 5.0f, false);
        a->speed = c.speed;
        Frames(30);
        EXPECT_NEAR(a->stateTime(), c.seconds, 1e-5);
        // Parameters are looked at every frame whatever the speed, so the switch to Walk also
        // happens at speed 0 and -1.
        a->SetBool("walk", true);
        Frames(1);
        EXPECT_EQ(a->stateName(), "Walk");
    }
}

TEST_F(AnimatorTransitions, CopiesTakeTheAuthoredFieldsAndStartTheirOwnState) {
    Animator* a = Monster();
    a->walkBool = "moving";
    a->speed = 2;
    // 15 frames at speed 2 are 0.5 s of the 1 s clip, hence the normalized time of 0.5.
    Frames(15);
    Platform::Json printed = Platform::DescribeFields(*a);
    EXPECT_EQ(printed["state"], "Idle");
    EXPECT_NEAR(printed["normalizedTime"].get<float>(), 0.5f, 1e-4);

    // The source is a running object in the middle of Idle, so the empty state name shows that the
    // copy does not take over its progress.
    auto* copy = engine->Instantiate(*a->gameObject())->GetComponent<Animator>();
    EXPECT_EQ(copy->stateName(), "");
    EXPECT_EQ(copy->walkBool, "moving");
    EXPECT_EQ(copy->speed, 2);
    // The copy refers to the same clip; clips are shared and not duplicated with the object.
    EXPECT_EQ(copy->idle.get(), a->idle.get());
    // Set on the copy alone under the renamed bool. The original stays in Idle, so the two do not
    // share parameter values.
    copy->SetBool("moving", true);
    Frames(1);
    EXPECT_EQ(copy->stateName(), "Walk");
    EXPECT_EQ(a->stateName(), "Idle");
}

}  // namespace
}  // namespace Brisela::Testing
