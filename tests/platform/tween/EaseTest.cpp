// Easing curves: their values, their ends, the symmetry between the in, out and in-out forms,
// and the names content files use.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/tween/Ease.h"

namespace Brisela::Testing {
namespace {

using Platform::Ease;
using Platform::EaseFromName;
using Platform::EaseName;
using Platform::Evaluate;

// Checks the curves in three ways: against fixed sample values, at and around both ends of the 0
// to 1 range, and against each other through the in, out and in-out relations. The name tests then
// turn eases into names and names into eases. Loops over the whole enum cast 0 to kEaseCount - 1
// to Ease, so its values must run from 0 without gaps.
TEST(EaseCurves, ValuesMatchTheFormulasAtZeroQuarterHalfAndOne) {
    struct Case {
        Ease ease;
        // InOutQuart at a quarter is 8 * 0.25^4 = 0.03125. OutBack is above 1 at the half because
        // that curve overshoots its end and then settles back.
        float atQuarter, atHalf;
    };
    // Worked out by hand from the published formulas.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InQuart, 0.00390625f, 0.0625f},
        {Ease::OutQuart, 0.68359375f, 0.9375f},
        {Ease::InOutQuart, 0.03125f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InExpo, 0.0055243f, 0.03125f},
        {Ease::OutBack, 0.8174097f, 1.0876975f},
        {Ease::OutBounce, 0.47265625f, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // The ends are compared exactly, while the inner samples allow for float rounding.
        EXPECT_EQ(Evaluate(c.ease, 0), 0.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6);
        EXPECT_EQ(Evaluate(c.ease, 1), 1.0f);
    }
}

TEST(EaseCurves, EveryCurveIsExactAtItsEndsContinuousNearThemAndClampedOutside) {
    for (int i = 0; i < Platform::kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        // A formula wrong at an end shows as a jump between the end and a step inside it.
        EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 0.01);
        // The tolerance of 0.01 leaves room for curves that are steep at an end: a quarter circle
        // has already risen to about 0.0014 at a distance of 1e-6.
        EXPECT_NEAR(Evaluate(ease, 1 - 1e-6f), 1.0f, 0.01);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    }
}

TEST(EaseCurves, OutMirrorsInAndInOutIsInOverEachHalf) {
    struct Family {
        Ease in, out, inOut;
        bool inOutIsHalves;  // Back and Elastic retune their in-out form
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(std::string(EaseName(f.in)));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // OutQuad at 0.3 must equal 1 - 0.7^2 = 0.51. Back and Elastic keep this mirror rule
            // too, so it is checked before the skip.
            EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-5) << "t " << t;
            if (!f.inOutIsHalves) continue;
            // The first half is the in curve at double speed and half height, the second the out
            // curve raised by 0.5. For Quad, 0.3 gives 0.6^2 / 2 = 0.18 and 0.7 gives 0.5 + 0.64 /
            // 2 = 0.82.
            float halves = t < 0.5f ? Evaluate(f.in, 2 * t) / 2
                                    : 0.5f + Evaluate(f.out, 2 * t - 1) / 2;
            EXPECT_NEAR(Evaluate(f.inOut, t), halves, 1e-5) << "t " << t;
        }
    }
}

TEST(EaseNames, EveryEaseRoundTripsThroughItsName) {
    for (int i = 0; i < Platform::kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), std::optional<Ease>(ease)) << EaseName(ease);
    }
}

TEST(EaseNames, NamesReadAsWrittenAndUnknownNamesReadAsNone) {
    struct Case {
        const char* name;
        std::optional<Ease> ease;
    };
    const Case cases[] = {
        {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},     {"InOutQuad", Ease::InOutQuad},
        {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InOutSine", Ease::InOutSine},
        {"OutBack", Ease::OutBack},     {"outquad", std::nullopt},
        {"OutQuad ", std::nullopt},     {"", std::nullopt},
        {"Quad", std::nullopt},
    };
    // Matching is exact: different case, a trailing space, an empty name or a bare family name
    // gives nullopt.
    for (const Case& c : cases) EXPECT_EQ(EaseFromName(c.name), c.ease) << '"' << c.name << '"';
}

}  // namespace
}  // namespace Brisela::Testing
