// 2D layout of a UI object inside its parent's rect, in the units of its canvas.
//
// The anchors pick a region of the parent rect (0 to 1 on each axis: equal anchors pick a
// point, different ones a stretch). The rect is that region grown by `sizeDelta`, placed so
// that its pivot (0 to 1 inside the rect) sits `anchoredPosition` away from the point of the
// region at the same pivot:
//     region = [parent.min + anchorMin * parent.size, parent.min + anchorMax * parent.size]
//     size   = region.size + sizeDelta
//     pivotAt = region.min + region.size * pivot + anchoredPosition
//     rect   = [pivotAt - size * pivot, pivotAt + size * (1 - pivot)]
// The defaults fill the parent. The parent rect is the nearest ancestor's UiRect, or the
// canvas rect; objects without a UiRect are groups with no area of their own that pass their
// parent's rect on. The object's Transform neither moves nor scales its rect.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/CanvasRect.h"

namespace Brisela::Platform {

class GameObject;

class UiRect : public Component {
    MT_TYPE(UiRect, Component)

public:
    glm::vec2 anchorMin{0, 0};
    glm::vec2 anchorMax{1, 1};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{0, 0};
    glm::vec2 pivot{0.5f, 0.5f};

    // This rect inside `parent`, by the formula above.
    CanvasRect RectIn(const CanvasRect& parent) const;
    // This rect in its canvas's units; outside any canvas the parent rect is empty at the origin.
    CanvasRect rect() const;

    void Reflect(FieldList& fields) override;
};

// The rect that `object`'s children are laid out in: the canvas rect for a canvas's object, the
// object's own rect when it has a UiRect, else its parent's; empty at the origin outside canvases.
CanvasRect UiLayoutRect(const GameObject* object);

}  // namespace Brisela::Platform
