// The engine's one uniform random generator. Integer ranges exclude their top, float ranges
// include both ends. Unseeded (a fresh seed each run) unless InitState is called, as tests and
// replays do (`--seed N`).
#pragma once

#include <cstdint>

namespace Brisela::Platform {

class Random {
public:
    static void InitState(uint64_t seed);
    // min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0 to 1, both included
};

}  // namespace Brisela::Platform
