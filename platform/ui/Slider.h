// A UI slider: a value between minValue and maxValue that pressing or dragging sets from the
// pointer's place along the slider's rect, left edge minValue, right edge maxValue.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace Brisela::Platform {

class Slider : public Selectable, public PointerHandler {
    MT_TYPE(Slider, Selectable)

public:
    float value = 0;  // writing it directly does not fire onValueChanged
    float minValue = 0;
    float maxValue = 1;
    Event<float> onValueChanged;

    // Sets the value, clamped between minValue and maxValue; fires onValueChanged with it when
    // it changed.
    void SetValue(float v);
    // The value under a screen point, from its place along the rect; none when the point does
    // not reach the slider's canvas or the slider has no width.
    std::optional<float> ValueAt(glm::vec2 screen) const;

    void OnPointerDown(const PointerEventData& data) override { Follow(data); }
    void OnDrag(const PointerEventData& data) override { Follow(data); }

    void Reflect(FieldList& fields) override;

protected:
    void OnClicked() override {}  // the press already set the value

private:
    void Follow(const PointerEventData& data);
};

}  // namespace Brisela::Platform
