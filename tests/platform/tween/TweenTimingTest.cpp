// When a tween's value moves: its duration and ease, the default ease, the delay and the moment
// start values are read, and game against unscaled time.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/platform/tween/TweenFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::Ease;
using Platform::Tween;
namespace Tweens = Platform::Tweens;

// Runs tweens on a Transform for a counted number of frames and checks where the value stands
// shortly before, at and after the end. Sixty frames make one second at time scale 1, so frame
// counts turn straight into progress: 15 frames of a one-second move are 0.25. Checks along the
// way allow a small float error, while end checks compare exactly, because a finished tween has to
// land on the value it was given. The tween handle tells active (not finished) from playing (not
// paused).
class TweenTiming : public TweenFixture {};

TEST_F(TweenTiming, FollowsItsEaseAndEndsExactlyOnTheEndValueAtItsDuration) {
    struct Case {
        const char* label;
        // The expected curve is computed from this value even when the ease is set by name, so
        // both must mean the same curve.
        Ease ease;
        const char* byName;  // set by name instead when not null
    };
    const Case cases[] = {
        {"Linear", Ease::Linear, nullptr},     {"InQuad", Ease::InQuad, nullptr},
        {"OutQuart", Ease::OutQuart, nullptr}, {"OutBack", Ease::OutBack, nullptr},
        {"InOutSine by name", Ease::InOutSine, "InOutSine"},
        {"InOutQuart by name", Ease::InOutQuart, "InOutQuart"},
    };
    const glm::vec3 from(1, 2, 3), to(5.3f, -2.1f, 7.7f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Platform::Transform* t = Place(from);
        Tween tween = Tweens::Move(t, to, 1.0f);
        if (c.byName) tween.SetEase(c.byName);
        else tween.SetEase(c.ease);
        Frames(15);
        float e = Platform::Evaluate(c.ease, 0.25f);
        glm::vec3 quarter = from + (to - from) * e;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(t->position()[axis], quarter[axis], 1e-4);
        // 15 + 44 = 59 of 60 frames, so one is left. A single differing axis is enough to make the
        // vectors unequal.
        Frames(44);
        EXPECT_NE(t->position(), to);
        EXPECT_TRUE(tween.IsActive());
        Frames(1);
        EXPECT_EQ(t->position(), to);
        EXPECT_FALSE(tween.IsActive());
        // A finished tween must leave the value alone; one still running past its end could move
        // it on.
        Frames(5);
        EXPECT_EQ(t->position(), to);
    }
}

TEST_F(TweenTiming, WithoutAnEaseSetTheCurveIsOutQuad) {
    Platform::Transform* t = Place({0, 0, 0});
    Tweens::Move(t, {8, 0, 0}, 1.0f);
    Frames(30);
    EXPECT_NEAR(t->position().x, 6.0f, 1e-4);  // OutQuad(0.5) = 0.75
}

TEST_F(TweenTiming, AnUnknownEaseNameLogsAnErrorAndKeepsTheEase) {
    Platform::ScopedLogCapture log;
    Platform::Transform* t = Place({0, 0, 0});
    // The unknown name comes after a known ease: keeping Linear gives 8 * 0.5 = 4, while falling
    // back to the default OutQuad would give 6.
    Tweens::Move(t, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetEase("Wobbly");
    Frames(30);
    EXPECT_TRUE(log.Contains("Wobbly"));
    EXPECT_NEAR(t->position().x, 4.0f, 1e-4);
}

TEST_F(TweenTiming, WaitsOutItsDelayAndReadsItsStartWhenTheDelayEnds) {
    Platform::Transform* t = Place({0, 0, 0});
    // The delay is 30 frames long, so the move itself runs from frame 30 to frame 90.
    Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(t->position(), glm::vec3(0, 0, 0));
    t->SetPosition({2, 0, 0});  // moved by something else while the tween waits
    Frames(14);
    EXPECT_EQ(t->position(), glm::vec3(2, 0, 0));
    Frames(31);  // half-way from where it was when the delay ended
    // At frame 60 the move is half done: 2 + (10 - 2) * 0.5 = 6. A start read when the tween was
    // made would give 5.
    EXPECT_NEAR(t->position().x, 6.0f, 1e-4);
    Frames(29);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, ATweenMadeDuringAFrameCountsTimeFromTheNextFrame) {
    Platform::Transform* t = Place({0, 0, 0});
    Tween tween;
    // Made in the frame's input step, before that frame's Tweens phase.
    int system = engine->AddSystem(Platform::FramePhase::Input, [&] {
        if (!tween.IsActive()) tween = Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    });
    Frames(1);
    // Once the tween ended, the guard in the system would let it make another. The system also
    // holds references to this test's locals, so it has to go before they do.
    engine->RemoveSystem(system);
    EXPECT_EQ(t->position(), glm::vec3(0, 0, 0));
    // Counting the frame of creation would make this 31 / 60, about 0.517, which is outside the
    // tolerance.
    Frames(30);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4);
    Frames(29);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(t->position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTiming, GameTimeTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
    struct Case {
        float timeScale;
        bool unscaled;
        // In game time this is 60 / timeScale, so scale 0.5 needs 120 frames; unscaled tweens take
        // 60 whatever the scale.
        int framesToEnd;  // 0: never moves
    };
    const Case cases[] = {
        {1, false, 60}, {2, false, 30}, {0.5f, false, 120}, {0, false, 0},
        {0, true, 60},  {2, true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.timeScale) + (c.unscaled ? " unscaled" : ""));
        // The scale is global and outlasts a turn of the loop, so it is set before the tween of
        // each case starts.
        Platform::Time::SetTimeScale(c.timeScale);
        Platform::Transform* t = Place({0, 0, 0});
        Tween tween = Tweens::Move(t, {1, 0, 0}, 1.0f).SetUpdate(c.unscaled);
        if (c.framesToEnd == 0) {
            Frames(300);
            EXPECT_EQ(t->position(), glm::vec3(0, 0, 0));
            // Time scale 0 stops the value but does not pause the tween, so it still counts as
            // playing.
            EXPECT_TRUE(tween.IsPlaying());
            continue;
        }
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(tween.IsActive());
        // Even the shortest case is nearly there: 29 of 30 frames on the default OutQuad give 1 -
        // (1/30)^2, about 0.999.
        EXPECT_GT(t->position().x, 0.9f);
        Frames(1);
        EXPECT_EQ(t->position(), glm::vec3(1, 0, 0));
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTiming, AFrozenGameTimeTweenResumesWhereItStoppedWhenTimeRuns) {
    Platform::Transform* t = Place({0, 0, 0});
    Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    Platform::Time::SetTimeScale(0);
    Frames(60);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-4);
    Platform::Time::SetTimeScale(1);
    // Frozen time is not made up for: 15 + 15 running frames give 5. Catching up on the 60 frozen
    // ones would have ended the tween at 10.
    Frames(15);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4);
}

TEST_F(TweenTiming, APausedTweenHoldsItsValueUntilPlayedAgain) {
    Platform::Transform* t = Place({0, 0, 0});
    Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    tween.Pause();
    Frames(60);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_NEAR(t->position().x, 2.5f, 1e-4);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    // The paused frames do not count, so 15 + 45 complete the 60 that the tween needs.
    Frames(45);
    EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
}

}  // namespace
}  // namespace Brisela::Testing
