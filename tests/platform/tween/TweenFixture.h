// An engine for tween tests: objects at a chosen place, readable printing of glm vectors, and
// a per-frame recorder for tweens whose path matters (jumps, shakes).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <glm/gtx/string_cast.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* out) { *out << to_string(v); }
inline void PrintTo(const vec4& v, std::ostream* out) { *out << to_string(v); }
}  // namespace glm

namespace Brisela::Testing {

class TweenFixture : public EngineFixture {
protected:
    Platform::Transform* Place(const glm::vec3& position, const char* name = "Target") {
        Platform::Transform* t = Create(name)->transform();
        t->SetLocalPosition(position);
        return t;
    }
    // World positions of `t` after each of `n` frames.
    std::vector<glm::vec3> Record(const Platform::Transform* t, int n) {
        std::vector<glm::vec3> path;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            path.push_back(t->position());
        }
        return path;
    }
};

}  // namespace Brisela::Testing
