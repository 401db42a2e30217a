// Shake offsets: each shake turns back from the last one by up to `randomness` degrees and
// lies on the ellipsoid of semi-axes `strength` (scaled down when fading out). The ellipsoid is
// convex, so every point between two offsets stays inside it too.
#include "platform/tween/ShakeBody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {
namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

glm::vec3 RandomDirection() {
    float z = Random::Range(-1.0f, 1.0f);
    float angle = Random::Range(0.0f, kTwoPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// `from` turned by a random angle of at most `maxDegrees` about a random perpendicular axis.
glm::vec3 Turn(const glm::vec3& from, float maxDegrees) {
    glm::vec3 other = std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 axis = glm::normalize(glm::cross(from, other));
    axis = glm::angleAxis(Random::Range(0.0f, kTwoPi), from) * axis;
    float angle = glm::radians(Random::Range(-maxDegrees, maxDegrees));
    return glm::angleAxis(angle, axis) * from;
}
}  // namespace

ShakeBody::ShakeBody(float duration, const glm::vec3& strength, int vibrato, float randomness,
                     bool fadeOut)
    : _strength(glm::abs(strength)),
      _shakes(std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * duration)))),
      _randomness(std::clamp(randomness, 0.0f, 180.0f)),
      _fadeOut(fadeOut) {}

void ShakeBody::Begin(Object& target) {
    _start = static_cast<Transform&>(target).localPosition();
    // Directions stay on the axes that shake, so a zero strength keeps its axis still.
    glm::vec3 mask(_strength.x > 0, _strength.y > 0, _strength.z > 0);
    glm::vec3 firstAxis = mask.x > 0 ? glm::vec3(1, 0, 0)
                          : mask.y > 0 ? glm::vec3(0, 1, 0)
                                       : glm::vec3(0, 0, 1);
    auto onAxes = [&](const glm::vec3& d, const glm::vec3& fallback) {
        glm::vec3 masked = d * mask;
        float length = glm::length(masked);
        return length > 1e-3f ? masked / length : fallback;
    };
    _path.assign(1, glm::vec3(0));
    glm::vec3 direction = onAxes(RandomDirection(), firstAxis);
    for (int k = 0; k < _shakes; ++k) {
        float amplitude = _fadeOut ? static_cast<float>(_shakes - k) / _shakes : 1.0f;
        _path.push_back(_strength * direction * amplitude);
        direction = onAxes(Turn(-direction, _randomness), -direction);
    }
    _path.emplace_back(0);
}

void ShakeBody::Apply(Object& target, float /*linear*/, float eased) {
    auto& transform = static_cast<Transform&>(target);
    if (!(eased > 0) || eased >= 1 || _path.size() < 2) {
        transform.SetLocalPosition(_start);
        return;
    }
    float along = eased * static_cast<float>(_path.size() - 1);
    size_t i = std::min(static_cast<size_t>(along), _path.size() - 2);
    float f = along - static_cast<float>(i);
    transform.SetLocalPosition(_start + _path[i] * (1 - f) + _path[i + 1] * f);
}

}  // namespace Brisela::Platform
