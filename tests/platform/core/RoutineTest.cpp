// Routines: waits in scaled and real time, the next-frame wait, and routines dropped with their
// owner (destroyed or deactivated), including a routine that destroys its own owner.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "tests/platform/core/Probes.h"

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::Ref;
using Platform::Routine;

// The body outlives the call that makes it, so the counter comes in by pointer while seconds is
// copied into the coroutine frame. What resumed points to must stay alive until the routine ends
// or is dropped.
Routine WaitScaled(float seconds, int* resumed) {
    co_await Platform::WaitForSeconds{seconds};
    ++*resumed;
}

// Differs from WaitScaled in the awaited type alone, so that a test can run the two side by side
// and put a different outcome down to the clock.
Routine WaitRealtime(float seconds, int* resumed) {
    co_await Platform::WaitForSecondsRealtime{seconds};
    ++*resumed;
}

// Records the frame count at each resume.
Routine FrameByFrame(std::vector<int64_t>* frames) {
    // The push comes before the wait, so the first entry is made by the initial run and the next
    // two by the first two resumes. A third resume pushes nothing and just ends the loop.
    for (int i = 0; i < 3; ++i) {
        frames->push_back(Platform::Time::frameCount());
        co_await Platform::WaitNextFrame{};
    }
}

// The counter tells two outcomes apart: 1 means the body ran on after destroying its owner, 2
// would mean it was also resumed a frame later. The owner pointer must not be used after the first
// line.
Routine DestroyOwnerAtOnce(Platform::Component* owner, int* after) {
    Platform::Object::DestroyImmediate(owner->gameObject());
    ++*after;  // the body goes on to its next wait, which never ends
    co_await Platform::WaitNextFrame{};
    ++*after;
}

// Here the destruction happens while the routine is being resumed by a frame, not from within
// StartRoutine as in DestroyOwnerAtOnce. The increment shows that the rest of the body still runs.
Routine DestroyOwnerAfterWait(Platform::Component* owner, int* after) {
    co_await Platform::WaitForSeconds{0.5f};
    Platform::Object::DestroyImmediate(owner->gameObject());
    ++*after;
}

// The routine's own owner is left alone, so this body reaches its end. What the test watches is
// the routine that belongs to the other object.
Routine DestroyOtherAfterWait(GameObject* other, int* after) {
    co_await Platform::WaitForSeconds{0.5f};
    Platform::Object::DestroyImmediate(other);
    ++*after;
}

Routine DeactivateOtherAfterWait(GameObject* other, int* after) {
    co_await Platform::WaitForSeconds{0.5f};
    other->SetActive(false);
    ++*after;
}

// The wait comes first so that the exception is raised during a later resume and not inside the
// StartRoutine call.
Routine Throws() {
    co_await Platform::WaitNextFrame{};
    throw std::runtime_error("the board has no tiles");
}

class RoutineTest : public ProbeFixture {
protected:
    // The time scale is static state, so a 0 or 0.5 set by one test could carry over into the next
    // one if it were not put back.
    void TearDown() override {
        Platform::Time::SetTimeScale(1);
        ProbeFixture::TearDown();
    }
    // gtest builds a new fixture for each test, so this starts at 0 there. Tests that loop over
    // cases have to reset it themselves.
    int resumed = 0;
};

// The checks bracket the due time: 1.9 s is too early, 2.1 s is past it. The further 3 s would
// reveal a wait that repeats.
TEST_F(RoutineTest, WaitForSecondsResumesOnceAfterTwoSecondsOfGameTime) {
    Probed("Owner")->StartRoutine(WaitScaled(2, &resumed));
    Seconds(1.9f);
    EXPECT_EQ(resumed, 0);
    Seconds(0.2f);
    EXPECT_EQ(resumed, 1);
    Seconds(3);
    EXPECT_EQ(resumed, 1);
}

// Each case takes the owner away at 1 s, halfway through a 2 s wait, and then lets the clock run
// well past the due time. The objects are switched on again afterwards to tell a dropped routine
// from one that was merely paused.
TEST_F(RoutineTest, RoutineOfAnOwnerGoneAfterOneSecondNeverResumes) {
    enum class Loss { Destroy, DestroyImmediate, DestroyComponent, Deactivate, DeactivateParent };
    struct Case {
        const char* name;
        Loss loss;
    };
    for (Case k : {Case{"Destroy", Loss::Destroy},
                   Case{"DestroyImmediate", Loss::DestroyImmediate},
                   Case{"Destroy of the component", Loss::DestroyComponent},
                   Case{"deactivated", Loss::Deactivate},
                   Case{"parent deactivated", Loss::DeactivateParent}}) {
        SCOPED_TRACE(k.name);
        resumed = 0;
        GameObject* parent = Create("Parent");
        Probe* owner = Probed("Owner", parent);
        // In the destroying cases the raw owner pointer dangles after the switch. The Ref reads as
        // null then, which lets the reactivation below serve both kinds of case.
        Ref<Probe> ownerRef = owner;
        owner->StartRoutine(WaitScaled(2, &resumed));
        Seconds(1);
        switch (k.loss) {
            case Loss::Destroy: Platform::Object::Destroy(owner->gameObject()); break;
            case Loss::DestroyImmediate:
                Platform::Object::DestroyImmediate(owner->gameObject());
                break;
            case Loss::DestroyComponent: Platform::Object::Destroy(owner); break;
            case Loss::Deactivate: owner->gameObject()->SetActive(false); break;
            // SetActive is not called on the owner here; it becomes inactive through its parent,
            // and that has to drop the routine just the same.
            case Loss::DeactivateParent: parent->SetActive(false); break;
        }
        // Brings the clock to 2.5 s, past the moment the wait would have ended.
        Seconds(1.5f);
        parent->SetActive(true);  // reactivation does not bring a dropped routine back
        if (ownerRef) ownerRef->gameObject()->SetActive(true);
        // A paused routine would have had 1 s left to wait, so 2 s with the objects active again
        // would be enough for it to finish and raise the counter.
        Seconds(2);
        EXPECT_EQ(resumed, 0);
        // Removes the owner too where it still exists, so the next case starts without leftovers
        // of the same names.
        Platform::Object::DestroyImmediate(parent);
    }
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroAndResumesWhenRaised) {
    Probed("Owner")->StartRoutine(WaitScaled(2, &resumed));
    Seconds(1);
    Platform::Time::SetTimeScale(0);
    // Five real seconds at scale 0 add no game time, so the wait still stands at 1 s of its 2.
    Seconds(5);
    EXPECT_EQ(resumed, 0);
    Platform::Time::SetTimeScale(0.5f);
    Seconds(1.9f);  // 0.95 s of game time: 1.95 in all
    EXPECT_EQ(resumed, 0);
    // Adds 0.1 s of game time, which makes 2.05 s and ends the wait.
    Seconds(0.2f);
    EXPECT_EQ(resumed, 1);
}

// Two waits of equal length start together on one component. The scaled one is the control: after
// 1.1 real seconds the realtime wait is over, while the scaled wait has not moved.
TEST_F(RoutineTest, RealtimeWaitRunsAtTimeScaleZero) {
    Probe* owner = Probed("Owner");
    int scaled = 0;
    owner->StartRoutine(WaitRealtime(1, &resumed));
    owner->StartRoutine(WaitScaled(1, &scaled));
    Platform::Time::SetTimeScale(0);
    Seconds(0.9f);
    EXPECT_EQ(resumed, 0);
    Seconds(0.2f);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(scaled, 0);
}

// Two frames pass first, so the initial run inside StartRoutine records 2. Of the three frames
// that follow, two record 3 and 4 and the last one ends the loop. The absolute numbers need the
// frame count to start at 0 for the test.
TEST_F(RoutineTest, NextFrameWaitResumesOncePerFrameStartingWithTheNextOne) {
    std::vector<int64_t> frames;
    Frames(2);
    Probed("Owner")->StartRoutine(FrameByFrame(&frames));
    EXPECT_EQ(frames, (std::vector<int64_t>{2})) << "runs at once up to its first wait";
    Frames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{2, 3, 4}));
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerAtOnceIsSafe) {
    Probe* owner = Probed("Owner");
    Ref<Probe> ref = owner;
    // The owner is already gone when this call returns, so from here on the test may look at it
    // through the Ref alone.
    owner->StartRoutine(DestroyOwnerAtOnce(owner, &resumed));
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(CountOf("Owner.OnDestroy"), 1);
    Frames(3);
    EXPECT_EQ(resumed, 1) << "the routine went with its owner";
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerAfterAWaitIsSafe) {
    Probe* owner = Probed("Owner");
    Ref<Probe> ref = owner;
    owner->StartRoutine(DestroyOwnerAfterWait(owner, &resumed));
    // The half-second wait ends within this second, so the owner is destroyed in the middle of a
    // frame that is resuming its routine.
    Seconds(1);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(CountOf("Owner.OnDestroy"), 1);
}

TEST_F(RoutineTest, RoutineThatRemovesAnotherOwnerDueInTheSameFrameIsSafe) {
    // Both routines wake in the same frame; the first one takes the second one's owner away.
    struct Case {
        const char* name;
        bool deactivate;
    };
    for (Case k : {Case{"destroyed", false}, Case{"deactivated", true}}) {
        SCOPED_TRACE(k.name);
        resumed = 0;
        int killerDone = 0;
        Probe* killer = Probed("Killer");
        Probe* victim = Probed("Victim");
        if (k.deactivate)
            killer->StartRoutine(DeactivateOtherAfterWait(victim->gameObject(), &killerDone));
        else
            killer->StartRoutine(DestroyOtherAfterWait(victim->gameObject(), &killerDone));
        // Both waits are 0.5 s and start at the same game time, so they fall due together. The
        // test needs the killer's body to run first: a victim that went first would leave resumed
        // at 1.
        victim->StartRoutine(WaitScaled(0.5f, &resumed));
        Seconds(1);
        EXPECT_EQ(killerDone, 1);
        EXPECT_EQ(resumed, 0);
        Platform::Object::DestroyImmediate(killer->gameObject());
        // In the destroyed case the victim is gone and its pointer dangles, so it may be cleaned
        // up only when it was merely deactivated.
        if (k.deactivate) Platform::Object::DestroyImmediate(victim->gameObject());
    }
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndDropped) {
    // The capture has to exist before the routine runs, or the error would be logged outside it.
    Platform::ScopedLogCapture log;
    Probed("Owner")->StartRoutine(Throws());
    // The routine fails at its first resume. The extra frames show that it is not resumed again,
    // as the error count must stay at one, and that the exception does not escape from the frame.
    Frames(3);
    EXPECT_TRUE(log.Contains("a routine failed: the board has no tiles"));
    EXPECT_EQ(log.sink().Count(Platform::LogLevel::Error), 1);
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
    Platform::ScopedLogCapture log;
    Probe* owner = Probed("Owner");
    owner->gameObject()->SetActive(false);
    // A wait of 0 s would be over almost at once, so a counter still at 0 after reactivation shows
    // that the start was refused outright and not put off until the object became active.
    owner->StartRoutine(WaitScaled(0, &resumed));
    owner->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(resumed, 0);
    EXPECT_TRUE(log.Contains("a routine cannot start on an inactive or destroyed object"));
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    Probe* owner = Probed("Owner");
    owner->StartRoutine(WaitScaled(0.5f, &resumed));
    // This switches off the component while its object stays active, which is what separates this
    // case from the deactivations above that drop routines.
    owner->SetEnabled(false);
    Seconds(1);
    EXPECT_EQ(resumed, 1) << "only destruction and deactivation of the object drop routines";
}

TEST_F(RoutineTest, StopAllRoutinesDropsEveryRoutineOfItsComponentOnly) {
    Probe* stopped = Probed("Stopped");
    Probe* kept = Probed("Kept");
    int keptResumed = 0;
    stopped->StartRoutine(WaitScaled(0.5f, &resumed));
    // Both routines of the stopped component share one counter, so a single 0 covers the scaled
    // and the realtime wait. The other component counts separately and proves that the second was
    // long enough for a 0.5 s wait to end.
    stopped->StartRoutine(WaitRealtime(0.5f, &resumed));
    kept->StartRoutine(WaitScaled(0.5f, &keptResumed));
    stopped->StopAllRoutines();
    Seconds(1);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(keptResumed, 1);
}

}  // namespace
}  // namespace Brisela::Testing
