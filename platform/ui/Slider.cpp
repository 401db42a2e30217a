// Slider values from pointer positions.
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace Brisela::Platform {

void Slider::SetValue(float v) {
    // std::clamp needs its low bound first, so the limits are ordered here. With minValue 10 and
    // maxValue 0, a value of 12 becomes 10.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (v == value) return;
    value = v;
    onValueChanged.Invoke(value);
}

std::optional<float> Slider::ValueAt(glm::vec2 screen) const {
    Canvas* canvas = Canvas::Of(gameObject());
    auto* uiRect = GetComponent<UiRect>();
    if (!canvas || !uiRect) return std::nullopt;
    std::optional<glm::vec2> point = canvas->ScreenToCanvas(screen);
    CanvasRect r = uiRect->rect();
    // The width check also keeps the division below from dividing by zero.
    if (!point || r.size().x <= 0) return std::nullopt;
    // For a rect from x 100 to 300, a point at 150 gives 0.25, which is 2.5 on a range of 0 to 10.
    // Points past either edge give that edge's value.
    float t = std::clamp((point->x - r.min.x) / r.size().x, 0.0f, 1.0f);
    return minValue + (maxValue - minValue) * t;
}

void Slider::Follow(const PointerEventData& data) {
    if (!interactable || !isActiveAndEnabled()) return;
    if (std::optional<float> v = ValueAt(data.position)) SetValue(*v);
}

void Slider::Reflect(FieldList& fields) {
    Selectable::Reflect(fields);
    fields.Field("value", value);
    fields.Field("minValue", minValue);
    fields.Field("maxValue", maxValue);
}

}  // namespace Brisela::Platform
