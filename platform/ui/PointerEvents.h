// What the event system tells components about the pointer. A component takes pointer events
// by also deriving from PointerHandler and overriding the steps it cares about.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Brisela::Platform {

struct PointerEventData {
    glm::vec2 position{0, 0};       // screen pixels, bottom-left origin
    glm::vec2 pressPosition{0, 0};  // where the press began
    glm::vec2 delta{0, 0};          // movement since the previous move; zero on press and release
    Ref<GameObject> pointerPress;   // the widget hit by the press
    Ref<GameObject> pointerDrag;    // the object taking the drag, once a drag has begun
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace Brisela::Platform
