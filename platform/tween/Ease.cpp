// Easing formulas after Robert Penner's equations (as listed on easings.net).
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Brisela::Platform {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;            // overshoot of the Back curves, about 10 %
// Each half of InOutBack is drawn at half height, so the factor has to be larger: about 2.595 dips
// roughly 20 % below zero at full scale, which halves to the same 10 %.
constexpr double kBackInOut = kBack * 1.525;  // the same overshoot over each half

// Indexed by the enum's numeric value in both directions, so the order must match Ease exactly. A
// name left out still compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

// Four parabolas of equal steepness that meet at height 1. Since n equals d * d, the first reaches
// 1 at t = 1 / d; the second, 0.5 / d from its centre, gives 0.25 + 0.75 = 1.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    auto arc = [t](double centre, double base) { return n * (t - centre) * (t - centre) + base; };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(1.5 / d, 0.75);
    if (t < 2.5 / d) return arc(2.25 / d, 0.9375);
    return arc(2.625 / d, 0.984375);
}

// In-out of a power curve: the in curve over the first half, its mirror over the second.
double InOutPow(double t, int power) {
    // The factor makes both halves meet at 0.5: for power 3, 4 * 0.125 on the left and 1 - 1 / 2
    // on the right.
    return t < 0.5 ? std::pow(2, power - 1) * std::pow(t, power)
                   : 1 - std::pow(-2 * t + 2, power) / 2;
}

// Expects t strictly between 0 and 1, which Evaluate ensures; the square roots of the Circ curves
// rely on that range.
double Eval(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return std::pow(t, 4);
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return std::pow(t, 5);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // At t = 0 this would give 2^-10, about 0.001, not 0; Evaluate's early returns hide that
        // gap.
        case Ease::InExpo: return std::pow(2, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5
                       ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) +
                          2) / 2;
        case Ease::InElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // At t = 0.5 the sine is -1, so both branches give 0.5 and the halves join.
            double s = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * s) / 2
                           : (std::pow(2, -20 * t + 10) * s) / 2 + 1;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 the first branch gives (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2,
            // about 0.117.
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then moves linearly, matching the name
    // EaseName reports for it.
    return t;
}
}  // namespace

// A NaN t fails the first comparison and yields 0, so it never reaches the formulas.
float Evaluate(Ease ease, float t) {
    // The ends are exact for every curve, so a finished tween sits exactly on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Eval(ease, t));
}

std::string_view EaseName(Ease ease) {
    int index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? kNames[index] : std::string_view("Linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace Brisela::Platform
