// The clocks of the engine: scaled game time with a writable time scale, unscaled time, the
// frame duration, the fixed step and the UTC date-time. Seconds throughout.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Brisela::Platform {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A frame longer than this advances game time by this much only (a stall, a breakpoint).
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static double time();              // scaled game time since start
    static double unscaledTime();      // real time as the frame loop saw it
    static float deltaTime();          // scaled duration of this frame; the fixed step inside
                                       // fixed updates
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // clamped at 0
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double fixedTime();
    static int64_t frameCount();
    static bool inFixedStep();

    using UtcClock = std::chrono::system_clock;
    static UtcClock::time_point UtcNow();
    // For tests: a fixed UTC date-time, or nullopt for the real clock.
    static void SetUtcNowOverride(std::optional<UtcClock::time_point> now);
};

}  // namespace Brisela::Platform
