// Rect layout of UI objects from their anchors, pivot, position and size.
#include "platform/ui/UiRect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Brisela::Platform {

// On one axis, with a parent from 0 to 200, both anchors and pivot 0.5, sizeDelta 50 and
// anchoredPosition 10, the region is the point 100, pivotAt is 110 and the rect runs from 85 to
// 135.
CanvasRect UiRect::RectIn(const CanvasRect& parent) const {
    glm::vec2 regionMin = parent.min + anchorMin * parent.size();
    glm::vec2 regionMax = parent.min + anchorMax * parent.size();
    glm::vec2 size = regionMax - regionMin + sizeDelta;
    glm::vec2 pivotAt = regionMin + (regionMax - regionMin) * pivot + anchoredPosition;
    return {pivotAt - size * pivot, pivotAt + size * (glm::vec2(1) - pivot)};
}

// Nothing is cached: each call works its way up through UiLayoutRect to a canvas or the root.
CanvasRect UiRect::rect() const {
    GameObject* parent = gameObject()->parent();
    return RectIn(parent ? UiLayoutRect(parent) : CanvasRect{});
}

void UiRect::Reflect(FieldList& fields) {
    fields.Field("anchorMin", anchorMin);
    fields.Field("anchorMax", anchorMax);
    fields.Field("anchoredPosition", anchoredPosition);
    fields.Field("sizeDelta", sizeDelta);
    fields.Field("pivot", pivot);
}

CanvasRect UiLayoutRect(const GameObject* object) {
    if (!object) return {};
    // The canvas is checked first, so an object with both components uses the canvas rect.
    if (auto* canvas = object->GetComponent<Canvas>()) return canvas->rect();
    if (auto* rect = object->GetComponent<UiRect>()) return rect->rect();
    return UiLayoutRect(object->parent());
}

}  // namespace Brisela::Platform
