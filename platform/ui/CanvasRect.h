// An axis-aligned rectangle in a canvas's units (x to the right, y up), as UI layout makes it.
#pragma once

#include <glm/vec2.hpp>

namespace Brisela::Platform {

struct CanvasRect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a point on an edge shared by two widgets goes to the upper one.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace Brisela::Platform
