// A polyline for the renderer to draw, as data only: drawing belongs to the renderer.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace Brisela::Platform {

// Points in world space (or in the object's space when `useWorldSpace` is false), a width from
// the first point to the last, and one colour. It starts with no points.
class LineRenderer : public Component {
    MT_TYPE(LineRenderer, Component)

public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 color{1, 1, 1, 1};

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Keeps the first points, adds new ones at the origin; negative logs an error and clears.
    void SetPositionCount(int count);
    // Out of range logs an error naming the index and the count, and changes nothing.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;  // out of range: an error, and the origin
    void SetPositions(const std::vector<glm::vec3>& points) { positions = points; }
    // Point `index` in world space, as the renderer will place it.
    glm::vec3 WorldPosition(int index) const;

    void Reflect(FieldList& fields) override;

private:
    bool InRange(int index, const char* what) const;
};

}  // namespace Brisela::Platform
