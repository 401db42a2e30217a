// The body of a position shake: a path through random offsets around the start, made when the
// shake starts, from the start and back to it.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/tween/TweenState.h"

namespace Brisela::Platform {

class ShakeBody final : public TweenBody {
public:
    // See Tweens::ShakePosition for the parameters.
    ShakeBody(float duration, const glm::vec3& strength, int vibrato, float randomness,
              bool fadeOut);

    void Begin(Object& target) override;
    void Apply(Object& target, float linear, float eased) override;

private:
    glm::vec3 _strength;
    int _shakes;
    float _randomness;
    bool _fadeOut;
    glm::vec3 _start{0, 0, 0};
    std::vector<glm::vec3> _path;  // offsets from the start, the first and last zero
};

}  // namespace Brisela::Platform
