// Killing tweens one by one and by target, and what a kept handle reads afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "tests/platform/tween/TweenFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::Ease;
using Platform::LoopType;
using Platform::Tween;
namespace Tweens = Platform::Tweens;

// Ends tweens through their handle, their target or the engine, then in most tests lets frames
// pass to show that nothing moves again and no extra callback fires. A frame is 1/60 s, so 15
// frames are a quarter of a one-second tween. Copies of a handle refer to the same tween, and once
// that tween is over they read inactive and ignore calls.
class TweenKill : public TweenFixture {};

TEST_F(TweenKill, KillStopsWhereItIsOrWithCompleteJumpsToTheFinalValueAndCallsBackOnce) {
    struct Case {
        const char* label;
        float delay;
        int loops;
        LoopType type;
        bool complete;
        // Stopping a quarter of the way from 1 to 10 gives 1 + 9 * 0.25 = 3.25. A completed yoyo
        // of two loops ends where it began, at 1, while a completed restart ends at 10.
        float xAfterKill;
        int completions;
    };
    // 0 to 10 in 1 s, linear, killed after 15 frames (0.25 s); the start moved to 1 at once.
    const Case cases[] = {
        {"stop", 0, 1, LoopType::Restart, false, 3.25f, 0},
        {"complete", 0, 1, LoopType::Restart, true, 10, 1},
        {"stop in the delay", 1, 1, LoopType::Restart, false, 1, 0},
        {"complete in the delay", 1, 1, LoopType::Restart, true, 10, 1},
        {"complete a yoyo of 2", 0, 2, LoopType::Yoyo, true, 1, 1},
        {"complete a restart of 2", 0, 2, LoopType::Restart, true, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Platform::Transform* t = Place({0, 0, 0});
        int completions = 0;
        Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetDelay(c.delay)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        // Moved after the tween is made but before its first frame, because the tween must read
        // its start only when it begins to run. A start read inside Move would give 2.5 in the
        // first case.
        t->SetPosition({1, 0, 0});
        Frames(15);
        tween.Kill(c.complete);
        EXPECT_NEAR(t->position().x, c.xAfterKill, 1e-4);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(tween.IsActive());
        tween.Kill(true);  // a second kill of an ended tween does nothing
        // Two seconds, enough for a delay of 1 s plus 1 s of movement to show if the tween were
        // still running.
        Frames(120);
        EXPECT_NEAR(t->position().x, c.xAfterKill, 1e-4);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenKill, KillingByTargetEndsEveryTweenOfThatTargetOnly) {
    Platform::GameObject* a = Create("A");
    auto* image = a->AddComponent<Platform::Image>();
    Platform::Transform* b = Place({0, 0, 0}, "B");
    Platform::Material material;

    Tween moveA = Tweens::Move(a->transform(), {1, 0, 0}, 1.0f);
    Tween scaleA = Tweens::Scale(a->transform(), 2.0f, 1.0f);
    Tween colorA = Tweens::Color(image, {1, 0, 0, 1}, 1.0f);
    Tween moveB = Tweens::Move(b, {1, 0, 0}, 1.0f);
    Tween colorM = Tweens::Color(&material, {0, 0, 0, 1}, 1.0f);
    Frames(10);

    // Killing by transform reaches the move and the scale but not the colour tween, whose target
    // is the image.
    EXPECT_EQ(Tweens::Kill(a->transform()), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(colorA.IsActive());
    EXPECT_EQ(Tweens::Kill(a), 1);  // a game object stands for its components too
    EXPECT_FALSE(colorA.IsActive());
    EXPECT_EQ(Tweens::Kill(&material, true), 1);
    EXPECT_EQ(material.color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(Tweens::Kill(a), 0);

    EXPECT_TRUE(moveB.IsActive());
    // With the 10 frames above, this completes the one second that moveB needs.
    Frames(50);
    EXPECT_EQ(b->position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenKill, AKeptHandleReadsInactiveOnceItsTweenEndsAndIgnoresLaterCalls) {
    Platform::Transform* t = Place({0, 0, 0});
    int completions = 0;
    Tween tween = Tweens::Move(t, {1, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    Tween copy = tween;
    EXPECT_EQ(copy, tween);
    // Equality means the same tween, not equal settings. This second tween runs with no handle
    // kept and also ends within the 30 frames below, so it cannot disturb the later position
    // check.
    EXPECT_NE(copy, Tweens::Move(t, {1, 0, 0}, 0.5f));
    Frames(30);
    ASSERT_FALSE(copy.IsActive());
    EXPECT_EQ(completions, 1);

    // Calls on the ended tween reach nothing: no restart, no second callback.
    copy.SetLoops(3).SetDelay(0).OnComplete([&] { completions += 10; }).Play();
    copy.Kill(true);
    t->SetPosition({5, 5, 5});
    Frames(60);
    EXPECT_EQ(t->position(), glm::vec3(5, 5, 5));
    EXPECT_EQ(completions, 1);

    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    empty.SetEase(Ease::OutBack).Kill(true);
}

TEST_F(TweenKill, AHandleOutlivingItsEngineReadsInactive) {
    Tween tween = Tweens::Move(Place({0, 0, 0}), {1, 0, 0}, 10.0f);
    EXPECT_TRUE(tween.IsActive());
    engine.reset();
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);
}

TEST_F(TweenKill, ANullTargetLogsAnErrorAndGivesAnInactiveHandle) {
    Platform::ScopedLogCapture log;
    Tween tween = Tweens::Move(nullptr, {1, 0, 0}, 1.0f).OnComplete([] { FAIL(); });
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains("Move"));
    // Runs past the one-second duration, so a callback that was still scheduled would reach FAIL.
    Frames(70);
}

}  // namespace
}  // namespace Brisela::Testing
