// What the event system tells components about the pointer. A component takes pointer events
// by also deriving from PointerHandler and overriding the steps it cares about.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace Brisela::Platform {

// What a pointer's ray met: a UI widget, or the object of the collider the world ray hit.
struct PointerRaycast {
    Ref<GameObject> gameObject;        // the widget or the collider's object; null for nothing
    Ref<Collider> collider;            // the collider hit; null for widgets
    Ref<Camera> eventCamera;           // the camera cast through; null for overlay widgets
    glm::vec3 worldPosition{0, 0, 0};  // the hit point on the collider (colliders only)
    glm::vec3 worldNormal{0, 0, 0};    // the collider's surface normal there, facing the camera
    float distance = 0;                // from the ray's origin to worldPosition

    bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
    glm::vec2 position{0, 0};       // screen pixels, bottom-left origin
    glm::vec2 pressPosition{0, 0};  // where the press began
    glm::vec2 delta{0, 0};          // movement since the previous move; zero on press and release
    Ref<GameObject> pointerPress;   // the widget or the collider's object hit by the press
    Ref<GameObject> pointerDrag;    // the object taking the drag, once a drag has begun
    PointerRaycast pointerPressRaycast;    // what the press hit
    PointerRaycast pointerCurrentRaycast;  // what is under the pointer at this event

    // The camera the press was cast through, to turn later pointer positions into world points
    // (ScreenToWorldPoint at a depth); null for presses on overlay widgets.
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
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
