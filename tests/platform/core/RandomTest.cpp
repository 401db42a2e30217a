// The random generator: integer ranges exclude the top, float ranges include both ends, and one
// seed always gives one sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace Brisela::Platform {
namespace {

// Draws large samples from the static generator and checks their bounds, spread and repeatability.
// The generator's state is shared, so each sampling run begins with InitState; that makes the
// results the same on every run and independent of test order. The draw count is high enough for
// narrow buckets near the ends of a range to be hit.
constexpr int kDraws = 20000;

TEST(Random, IntegerRangesCoverEveryValueBelowTheTop) {
    struct Case {
        int min, max;
        std::set<int> values;
    };
    // A range with no room, such as (10, 10) or the reversed (10, 3), yields its min. The last
    // case sits at the top of int, where adding 1 to max would overflow.
    for (const Case& c : {Case{0, 2, {0, 1}}, Case{-3, 3, {-3, -2, -1, 0, 1, 2}},
                          Case{5, 6, {5}}, Case{10, 10, {10}}, Case{10, 3, {10}},
                          Case{2147483646, 2147483647, {2147483646}}}) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        Random::InitState(42);
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) seen.insert(Random::Range(c.min, c.max));
        // Set equality checks both directions: no value outside the range turned up, and none
        // inside it was missed.
        EXPECT_EQ(seen, c.values);
    }
}

TEST(Random, IntegerRangeIsRoughlyUniform) {
    Random::InitState(3);
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 4)];
    // Each of the four values should come up about 5000 times, give or take 1000.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(counts[v], kDraws / 4, kDraws / 20) << v;
}

TEST(Random, FloatRangesStayInsideAndReachBothEnds) {
    struct Case {
        float min, max;
    };
    for (Case c : {Case{0, 1}, Case{-2, 3}, Case{10, 10.5f}}) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        Random::InitState(9);
        // Quantised to tenths of the range: rounding reaches 0 and 10 only near the two ends.
        std::set<int> tenths;
        for (int i = 0; i < kDraws; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            // For the range -2 to 3, a draw of 0.5 gives 2.5 / 5 * 10 = 5, and 2.8 gives 9.6,
            // which rounds to 10.
            tenths.insert(static_cast<int>(std::lround((v - c.min) / (c.max - c.min) * 10)));
        }
        EXPECT_EQ(tenths, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
    // Kept out of the loop above, where the division by max - min would be by zero.
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, ValueIsBetweenZeroAndOne) {
    Random::InitState(5);
    // Each starts at the opposite end, so that the draws have to pull them apart.
    float low = 1, high = 0;
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::value();
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LT(low, 0.001f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high, 0.999f);
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::value());
        }
        return out;
    };
    // The second call starts from a state already advanced by 150 draws, so equality shows that
    // InitState resets it completely.
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

}  // namespace
}  // namespace Brisela::Platform
