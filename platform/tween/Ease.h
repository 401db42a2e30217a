// Easing curves: how a tween's progress through its duration maps to progress of its value.
// The classic Penner set, by enum and by the name content files use ("OutQuad").
#pragma once

#include <optional>
#include <string_view>

namespace Brisela::Platform {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Every tween starts with this ease: fast then settling, the usual default of tween libraries,
// so motion authored with them keeps its feel here.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress at `t` (clamped to 0..1). Exactly 0 at 0 and 1 at 1; Back and Elastic
// overshoot in between.
float Evaluate(Ease ease, float t);

// The enum value's name, as written above.
std::string_view EaseName(Ease ease);
// The ease a name stands for (exact case), nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

// Number of values, for walks over every ease.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

}  // namespace Brisela::Platform
