// What each kind of tween drives: positions, scale and colours blend to their end; jumps hop
// over the straight line and land on the end; shakes stay near the start and return to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Image.h"
#include "tests/platform/tween/TweenFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::Ease;
using Platform::Tween;
namespace Tweens = Platform::Tweens;

// Runs tweens on engine frames and compares what the target shows with numbers worked out in the
// tests. Value tweens are read at half time and at the end, jumps are split into a straight line
// and the height above it, and shakes are checked by bounds on their offset from the start. A
// frame lasts 1/60 s, so a one-second tween ends on frame 60. Record samples after each frame,
// which puts the state after i + 1 frames at index i.
class TweenKinds : public TweenFixture {};

TEST_F(TweenKinds, EachValueBlendsFromWhereItIsToItsEnd) {
    Platform::GameObject* parent = Create("Parent");
    // With the parent at 10 and a scale of 2, world and local positions differ: world x 12 is
    // local x 1. A Move that wrote local values, or a LocalMove that wrote world ones, would miss
    // its numbers.
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    Platform::GameObject* child = Create("Child", parent);
    auto* image = child->AddComponent<Platform::Image>();
    auto* sprite = child->AddComponent<Platform::SpriteRenderer>();
    Platform::Material material;
    Platform::Transform* t = child->transform();

    struct Case {
        const char* label;
        // The cases share one transform, so each sets its start just before its tween is made.
        std::function<void()> setStart;
        std::function<Tween()> make;
        std::function<glm::vec4()> read;
        // Scale from 1, 1, 1 to 3, 1, 0 is 2, 1, 0.5 halfway. The uniform form blends each axis
        // from its own start, so 1, 2, 3 going to 0 passes 0.5, 1, 1.5.
        glm::vec4 halfway, end;
    };
    auto v4 = [](const glm::vec3& v) { return glm::vec4(v, 0); };
    const Case cases[] = {
        {"Move (world)", [&] { t->SetPosition({12, 0, 0}); },
         [&] { return Tweens::Move(t, {16, 4, 0}, 1.0f); }, [&] { return v4(t->position()); },
         {14, 2, 0, 0}, {16, 4, 0, 0}},
        {"LocalMove", [&] { t->SetLocalPosition({1, 0, 0}); },
         [&] { return Tweens::LocalMove(t, {3, 0, -2}, 1.0f); },
         [&] { return v4(t->localPosition()); }, {2, 0, -1, 0}, {3, 0, -2, 0}},
        {"Scale", [&] { t->SetLocalScale({1, 1, 1}); },
         [&] { return Tweens::Scale(t, {3, 1, 0}, 1.0f); }, [&] { return v4(t->localScale()); },
         {2, 1, 0.5f, 0}, {3, 1, 0, 0}},
        {"Scale (uniform)", [&] { t->SetLocalScale({1, 2, 3}); },
         [&] { return Tweens::Scale(t, 0.0f, 1.0f); }, [&] { return v4(t->localScale()); },
         {0.5f, 1, 1.5f, 0}, {0, 0, 0, 0}},
        {"Color (material)", [&] { material.color = {1, 1, 1, 1}; },
         [&] { return Tweens::Color(&material, {0, 0.5f, 1, 0}, 1.0f); },
         [&] { return material.color; }, {0.5f, 0.75f, 1, 0.5f}, {0, 0.5f, 1, 0}},
        {"Color (image)", [&] { image->color = {0, 0, 0, 0}; },
         [&] { return Tweens::Color(image, {0.2f, 0.4f, 0.6f, 0.8f}, 1.0f); },
         [&] { return image->color; }, {0.1f, 0.2f, 0.3f, 0.4f}, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"Color (sprite)", [&] { sprite->color = {1, 0, 0, 1}; },
         [&] { return Tweens::Color(sprite, {0, 1, 0, 1}, 1.0f); },
         [&] { return sprite->color; }, {0.5f, 0.5f, 0, 1}, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.setStart();
        Tween tween = c.make().SetEase(Ease::Linear);
        Frames(30);
        glm::vec4 value = c.read();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(value[i], c.halfway[i], 1e-4) << "index " << i;
        Frames(30);
        value = c.read();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(value[i], c.end[i], 1e-5) << "index " << i;
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenKinds, AJumpHopsJumpPowerAboveTheStraightLineAndLandsExactlyOnTheEnd) {
    struct Case {
        glm::vec3 from, to;
        float power;
        int jumps;
    };
    const Case cases[] = {
        {{0, 0, 0}, {4, 0, 2}, 2, 1},
        {{0, 0, 0}, {6, 0, 0}, 1.5f, 2},
        {{1, 1, 1}, {-5, 4, 1}, 3, 3},  // a rising line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.jumps) + " jumps");
        Platform::Transform* t = Place(c.from);
        Tweens::Jump(t, c.to, c.power, c.jumps, 1.0f).SetEase(Ease::Linear);
        std::vector<glm::vec3> path = Record(t, 60);
        std::vector<float> above;  // height over the straight line after each frame
        for (size_t i = 0; i < path.size(); ++i) {
            glm::vec3 line = glm::mix(c.from, c.to, static_cast<float>(i + 1) / 60);
            EXPECT_NEAR(path[i].x, line.x, 1e-4);
            EXPECT_NEAR(path[i].z, line.z, 1e-4);
            above.push_back(path[i].y - line.y);
        }
        // Jump counts must divide 60 into even hops, so that the top and the landing of a hop both
        // fall on a frame: 1, 2 and 3 jumps give 60, 30 and 20 frames.
        const int hopFrames = 60 / c.jumps;
        for (int hop = 0; hop < c.jumps; ++hop) {
            auto begin = above.begin() + hop * hopFrames;
            EXPECT_NEAR(*std::max_element(begin, begin + hopFrames), c.power, 1e-3) << hop;
            // The top belongs to the hop's middle frame. With two jumps, hop 1 reads index 30 + 15
            // - 1 = 44, the position after 45 frames.
            EXPECT_NEAR(above[hop * hopFrames + hopFrames / 2 - 1], c.power, 1e-3) << hop;
            // The last frame of a hop is left out because it touches the line, at height 0.
            EXPECT_GT(*std::min_element(begin, begin + hopFrames - 1), 0) << hop;
        }
        EXPECT_EQ(t->position(), c.to);
    }
}

TEST_F(TweenKinds, AShakeStaysWithinItsStrengthAndEndsExactlyOnItsStart) {
    struct Case {
        const char* label;
        glm::vec3 start;
        std::function<Tween(Platform::Transform*)> make;
        glm::vec3 boxBound;    // bound of the offset on each axis
        float distanceBound;   // bound of its length
        bool straight;         // randomness 0: swings back and forth on one line
    };
    const Case cases[] = {
        {"uniform", {1, 2, 3}, [](auto* t) { return Tweens::ShakePosition(t, 0.5f, 0.4f); },
         {0.4f, 0.4f, 0.4f}, 0.4f, false},
        {"per axis, z still", {0, 0, 0},
         [](auto* t) { return Tweens::ShakePosition(t, 1.0f, glm::vec3(1, 0.2f, 0)); },
         {1, 0.2f, 0}, 1, false},
        {"straight back and forth", {-3, 0, 0},
         [](auto* t) { return Tweens::ShakePosition(t, 0.5f, 0.3f, 20, 0, false); },
         {0.3f, 0.3f, 0.3f}, 0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Platform::Transform* t = Place(c.start);
        Tween tween = c.make(t);
        std::vector<glm::vec3> path;
        while (tween.IsActive()) {
            Frames(1);
            path.push_back(t->position());
        }
        // The shortest case lasts 0.5 s, which is 30 frames. Stopping here also keeps path[0] and
        // path.back() below from reading an empty vector.
        ASSERT_GE(path.size(), 30u);
        float largest = 0;
        int still = 0, flips = 0;
        const glm::vec3 first = path[0] - c.start;
        // The last entry is left out: it is the return to the start, compared on its own below.
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            glm::vec3 offset = path[i] - c.start;
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::abs(offset[axis]), c.boxBound[axis] + 1e-5f) << "frame " << i;
            EXPECT_LE(glm::length(offset), c.distanceBound + 1e-5f) << "frame " << i;
            largest = std::max(largest, glm::length(offset));
            if (offset == glm::vec3(0)) ++still;
            if (!c.straight) continue;
            // A cross product near zero means that this offset lies on the same line as the first
            // one.
            EXPECT_LT(glm::length(glm::cross(offset, first)), 1e-5f) << "frame " << i;
            // The sign of the dot product with the first offset tells which side of the start a
            // frame is on. Values of 0.04 and -0.02 in neighbouring frames have a negative product
            // and count as one flip.
            if (i > 0 && glm::dot(offset, first) * glm::dot(path[i - 1] - c.start, first) < 0)
                ++flips;
        }
        // A straight swing crosses the start between its ends; any other shake never sits on it.
        if (c.straight) EXPECT_GE(flips, 8);
        else EXPECT_EQ(still, 0) << "frames on the start during the shake";
        // The upper bounds alone would pass a shake that hardly moves; at strength 0.4 some offset
        // must exceed 0.2.
        EXPECT_GT(largest, c.distanceBound / 2);
        EXPECT_EQ(path.back(), c.start);
    }
}

TEST_F(TweenKinds, AShakeReadsItsStartAfterItsDelayAndFadesOut) {
    Platform::Transform* t = Place({0, 0, 0});
    // The delay is 15 frames and the target is moved after 5 of them, so the shake must take x = 4
    // as its start and come back there, not to 0.
    Tween tween = Tweens::ShakePosition(t, 1.0f, 1.0f).SetDelay(0.25f);
    Frames(5);
    t->SetPosition({4, 0, 0});
    // The shake ends on frame 15 + 60 = 75 since the tween was made, which is index 69; the
    // remaining entries come after its end.
    std::vector<glm::vec3> path = Record(t, 75);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(path.back(), glm::vec3(4, 0, 0));
    auto largest = [&](int from, int to) {
        float most = 0;
        for (int i = from; i < to; ++i) most = std::max(most, glm::length(path[i] - path.back()));
        return most;
    };
    // Frame s of the shake is path[s + 9]: its frames 10 to 25 against 45 to 59.
    EXPECT_GT(largest(19, 35), 2 * largest(54, 69));
}

TEST_F(TweenKinds, ShakesDrawFromTheEngineGeneratorSoASeedRepeatsThem) {
    auto shakeFrom = [&](uint64_t seed) {
        Platform::Random::InitState(seed);
        Platform::Transform* t = Place({0, 0, 0});
        Tweens::ShakePosition(t, 0.5f, 1.0f);
        // These 30 frames cover the whole half-second shake, so it no longer draws numbers when
        // the next run sets its seed.
        return Record(t, 30);
    };
    std::vector<glm::vec3> first = shakeFrom(7);
    EXPECT_EQ(shakeFrom(7), first);
    // Without this, a shake that ignored the generator and took the same path each time would
    // pass.
    EXPECT_NE(shakeFrom(8), first);
}

}  // namespace
}  // namespace Brisela::Testing
