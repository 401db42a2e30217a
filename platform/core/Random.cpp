/*
 * Draws all numbers from one generator, created on first use, so integer and float draws advance
 * the same sequence.
 */
#include "platform/core/Random.h"

#include <random>

namespace Brisela::Platform {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both of its ends, hence the minus one: Range(0, 3) gives 0, 1 or
    // 2.
    std::uniform_int_distribution<int64_t> d(minInclusive, int64_t(maxExclusive) - 1);
    return static_cast<int>(d(Generator()));
}

float Random::value() {
    // 2^24 + 1 evenly spaced values from 0 to 1, both ends reachable.
    constexpr uint32_t kSteps = 1u << 24;
    // A float holds every integer up to 2^24 exactly, so the conversion below does not round.
    std::uniform_int_distribution<uint32_t> d(0, kSteps);
    return static_cast<float>(d(Generator())) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace Brisela::Platform
