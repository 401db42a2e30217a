// Tweens and the life of their targets: destroyed targets, destruction from a callback, and
// tweens made by callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "tests/platform/tween/TweenFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::Ease;
using Platform::Tween;
namespace Tweens = Platform::Tweens;

// Destroys targets while tweens run on them, from outside and from inside completion callbacks,
// and counts the callbacks that still fire. A tween whose target is gone must end without
// completing, while one that finished before the target died keeps its completion. After a
// destruction the frames run on past the time when the tweens would have ended, so a late callback
// would show in the count. The last test chains tweens instead, making one in the callback of
// another.
class TweenTargets : public TweenFixture {};

TEST_F(TweenTargets, TweensOfADestroyedTargetStopWithoutTheirCallback) {
    struct Case {
        const char* label;
        bool immediate;
        float delay;
    };
    const Case cases[] = {
        {"destroyed", false, 0},
        {"destroyed at once", true, 0},
        {"destroyed in the delay", false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Platform::GameObject* object = Create("Doomed");
        int completions = 0;
        Tween move = Tweens::Move(object->transform(), {1, 0, 0}, 0.5f)
                         .SetDelay(c.delay)
                         .OnComplete([&] { ++completions; });
        // Loops without end, so only the destruction can stop it here.
        Tween endless = Tweens::ShakePosition(object->transform(), 0.5f, 1.0f)
                            .SetLoops(-1)
                            .OnComplete([&] { ++completions; });
        // 10 frames fall inside both the 0.5 s move and the 0.5 s delay, so no tween has ended
        // yet.
        Frames(10);
        if (c.immediate) Platform::Object::DestroyImmediate(object);
        else Platform::Object::Destroy(object);
        // Gives the deferred Destroy a frame to take effect.
        Frames(1);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(endless.IsActive());
        Frames(120);
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(TweenTargets, AMaterialGoneWithItsOwnerEndsItsColourTween) {
    auto material = std::make_unique<Platform::Material>();
    int completions = 0;
    Tween tween = Tweens::Color(material.get(), {0, 0, 0, 0}, 0.5f).OnComplete([&] {
        ++completions;
    });
    Frames(10);
    material.reset();
    // No frame runs in between: the handle must read inactive as soon as the material is gone.
    EXPECT_FALSE(tween.IsActive());
    Frames(60);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTargets, ACallbackMayDestroyTheTargetOfOtherTweensOfTheSameFrame) {
    struct Case {
        const char* label;
        bool immediate;
        bool victimFirst;  // the victim's tween made (and so ticked) before the killer's
        int victimCompletions;
    };
    // A deferred destruction leaves the victim alive to the end of the frame, so its tween
    // ending in that frame still completes; an immediate one stops it.
    const Case cases[] = {
        {"destroy, victim first", false, true, 1},
        {"destroy, victim after", false, false, 1},
        {"at once, victim first", true, true, 1},
        {"at once, victim after", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Platform::GameObject* victim = Create("Victim");
        Platform::Transform* killer = Place({0, 0, 0}, "Killer");
        int victimCompletions = 0;
        auto destroyVictim = [&] {
            if (c.immediate) Platform::Object::DestroyImmediate(victim);
            else Platform::Object::Destroy(victim);
        };
        auto victimTween = [&] {
            // Ends in the same frame as the killer's: the destruction must win.
            return Tweens::Move(victim->transform(), {3, 0, 0}, 0.5f).OnComplete([&] {
                ++victimCompletions;
            });
        };
        Tween first = c.victimFirst ? victimTween() : Tween();
        // Both moves last 0.5 s and end on frame 30, so the order of creation decides whether the
        // victim completes before destroyVictim runs. With an immediate destruction, a victim
        // tween made earlier has already counted 1, and one made later is stopped at 0.
        Tweens::Move(killer, {1, 0, 0}, 0.5f).OnComplete(destroyVictim);
        Tween later = c.victimFirst ? Tween() : victimTween();
        // Needs 120 frames, so it is still running at the destruction. Its callback adds to the
        // same counter, and completing by mistake would spoil the expected count.
        Tween slow = Tweens::Scale(victim->transform(), 3.0f, 2.0f).OnComplete([&] {
            ++victimCompletions;
        });
        Frames(150);
        EXPECT_FALSE(slow.IsActive());
        // The handle not used in a case is an empty Tween, which reads inactive.
        EXPECT_FALSE(first.IsActive() || later.IsActive());
        EXPECT_EQ(victimCompletions, c.victimCompletions);
        EXPECT_EQ(killer->position(), glm::vec3(1, 0, 0));
    }
}

TEST_F(TweenTargets, KillingATargetsTweensSurvivesACallbackThatDestroysTheTarget) {
    Platform::GameObject* object = Create("Target");
    int completions = 0;
    Tweens::Move(object->transform(), {1, 0, 0}, 1.0f).OnComplete([&] {
        ++completions;
        Platform::Object::DestroyImmediate(object);
    });
    Tweens::Scale(object->transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(10);
    // Completing the move runs its callback, which destroys the object and so ends the scale tween
    // as well. The kill must carry on from there without the target, and its result counts only
    // the move.
    EXPECT_EQ(Tweens::Kill(object->transform(), true), 1);
    EXPECT_EQ(completions, 1);
    Frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTargets, ATweenMadeInACompletionCallbackPicksUpWhereTheLastEnded) {
    Platform::Transform* t = Place({0, 0, 0});
    std::vector<int> order;
    Tween second;
    Tweens::Move(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        order.push_back(1);
        second = Tweens::Move(t, {10, 10, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            order.push_back(2);
        });
    });
    Frames(30);
    // The second tween is made during this frame but has not moved the target yet. Its first step
    // comes on the next frame, so 15 frames later y is half of 10.
    EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
    EXPECT_TRUE(second.IsActive());
    Frames(15);
    EXPECT_NEAR(t->position().y, 5.0f, 1e-4);
    Frames(15);
    EXPECT_EQ(t->position(), glm::vec3(10, 10, 0));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace Brisela::Testing
