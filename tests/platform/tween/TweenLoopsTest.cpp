// Loops: Restart and Yoyo, counted and endless, and the completion callback that follows the
// last loop only.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::Ease;
using Platform::LoopType;
using Platform::Tween;
namespace Tweens = Platform::Tweens;

// Steps looping tweens from 0 to 10 to chosen frames and compares x with the value the current
// loop should give, then checks when the tween ends and how often its callback ran. A loop is 60
// frames, so a counted tween must end exactly on frame loops * 60. An endless one must run until
// it is killed.
class TweenLoops : public TweenFixture {};

TEST_F(TweenLoops, EachLoopTakesTheFullDurationAndTheLastEndsOnTheFinalValue) {
    struct Case {
        const char* label;
        int loops;
        LoopType type;
        // Frame 75 is a quarter into the second loop: Restart has begun again at 0 and gives 2.5,
        // while Yoyo runs back from 10 and gives 7.5.
        std::vector<std::pair<int, float>> samples;  // (frames since the start, x)
        int endFrame;
        float endX;
    };
    // 0 to 10 in 1 s, linear.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, {{30, 5}}, 60, 10},
        {"restart 3", 3, LoopType::Restart, {{30, 5}, {75, 2.5f}, {150, 5}}, 180, 10},
        {"yoyo 2", 2, LoopType::Yoyo, {{30, 5}, {75, 7.5f}, {105, 2.5f}}, 120, 0},
        {"yoyo 3", 3, LoopType::Yoyo, {{75, 7.5f}, {135, 2.5f}, {165, 7.5f}}, 180, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Platform::Transform* t = Place({0, 0, 0});
        int completions = 0;
        Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        int frame = 0;
        for (auto [at, x] : c.samples) {
            // Samples hold absolute frames but Frames takes a step, so samples at 30 and 75 run 30
            // and then 45 frames.
            Frames(at - frame);
            frame = at;
            EXPECT_NEAR(t->position().x, x, 1e-3) << "frame " << at;
        }
        // Stops one frame short of the end, so that an early end is caught as well as a late one.
        Frames(c.endFrame - 1 - frame);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(completions, 0);
        Frames(1);
        EXPECT_EQ(t->position().x, c.endX);
        EXPECT_FALSE(tween.IsActive());
        Frames(60);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(t->position().x, c.endX);
    }
}

TEST_F(TweenLoops, EndlessTweensNeverCompleteUntilKilledWithComplete) {
    struct Case {
        LoopType type;
        float xAfter11AndAQuarter;  // seconds: in the twelfth loop, a backward one for Yoyo
    };
    const Case cases[] = {{LoopType::Restart, 2.5f}, {LoopType::Yoyo, 7.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        Platform::Transform* t = Place({0, 0, 0});
        int completions = 0;
        Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, c.type)
                          .OnComplete([&] { ++completions; });
        // 675 frames are 11.25 s: eleven full loops and a quarter of the twelfth.
        Frames(675);
        EXPECT_NEAR(t->position().x, c.xAfter11AndAQuarter, 1e-3);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(completions, 0);
        // Completing an endless tween puts it on 10 for both types, although the Yoyo is on its
        // way back at this moment.
        tween.Kill(true);
        EXPECT_EQ(t->position().x, 10.0f);
        EXPECT_EQ(completions, 1);
        Frames(60);
        EXPECT_EQ(completions, 1);
    }
}

}  // namespace
}  // namespace Brisela::Testing
