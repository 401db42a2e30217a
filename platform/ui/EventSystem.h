// Pointer input for the UI: one pointer (a finger or the mouse) pressed, moved and released at
// screen points (pixels from the bottom-left corner of the screen).
//
// Timing: Press, Drag, Release and Tap only queue the event. The event system's Input-phase
// step (after the fixed steps, before Update) dispatches the queue in order, so headless
// scripts calling between frames and the window calling from SDL events behave alike, and
// Update already sees the frame's input. DispatchPending() dispatches at once instead.
//
// Hit: the topmost raycast target under the point (Raycast). Overlay canvases are above
// world-space ones; among canvases of one kind a higher sortingOrder is above, then (world-space)
// the one whose origin is nearer the event camera, then the later one in hierarchy order.
// Inside a canvas widgets draw depth-first in hierarchy order, so the last drawn is the topmost. Raycast targets are objects active in the hierarchy, with a UiRect
// (or a Canvas), carrying an enabled Selectable, or an enabled Image or Text whose
// raycastTarget is set; objects of a disabled Canvas are never hit.
//
// Delivery, bubbling up the hierarchy from the widget hit by the press:
//  - pointer events go to every enabled PointerHandler on the nearest object that has one;
//  - a click, when the release is over the same targets as the press and no drag began, goes
//    to that object's handlers (OnPointerClick) and to the nearest enabled Selectable, which
//    takes it even when not interactable (Selectable::Click);
//  - a drag begins once the pointer is more than dragThreshold pixels from the press point,
//    and only when a pointer handler took the press; it goes to that handler's object.
//
// World pointer: a press that hits no widget goes first to the world tap handler, when one is
// set; the handler wins and can decline (return false) to let the press through. Otherwise the
// press is cast as a ray from the world camera through the point against the physics colliders
// (worldLayerMask, triggers skipped, only hits between the camera's clip planes): the nearest
// collider's object is hit as a widget would be, and its pointer events, drag and click follow
// the same rules, bubbling from that object. A nearer collider without handlers blocks the ones
// behind, as an image blocks a button. Widgets are always above colliders, on press and
// release. Every ray first syncs the physics poses, so objects moved since the fixed step are
// found where they are now. While a handler holds the press, each move and the release cast
// again to fill pointerCurrentRaycast.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace Brisela::Platform {

class EventSystem final : public EngineModule {
public:
    static constexpr float kDefaultDragThreshold = 10;  // pixels, about 1.5 mm on a phone

    // World: the world tap handler took the press; Object: the world ray hit a collider.
    enum class PressTarget { Nothing, Widget, World, Object };

    explicit EventSystem(Engine& engine);
    ~EventSystem() override;

    // The current engine's event system.
    static EventSystem& Current();

    // A press and a release at one point.
    void Tap(glm::vec2 screen);
    // A press. A press still held is cancelled first: its handlers get the release and the end
    // of any drag, but no click (the window may have missed a release).
    void Press(glm::vec2 screen);
    // The held pointer moves there first when it is elsewhere; ignored without a press.
    void Release(glm::vec2 screen);
    // The held pointer moves; ignored without a press (no hover events).
    void Drag(glm::vec2 screen);
    void DispatchPending();
    bool hasPending() const { return !_queue.empty(); }

    float dragThreshold = kDefaultDragThreshold;
    // Layers of the colliders that the world ray can hit.
    uint32_t worldLayerMask = Physics::kDefaultRaycastLayers;
    // The camera that world rays are cast from; Camera::main() when null.
    Ref<Camera> worldEventCamera;

    // Called with the press point when a press hits no UI widget; returns whether a world
    // object took it. Replaces any previous handler; an empty function removes it.
    void SetWorldTapHandler(std::function<bool(glm::vec2 screen)> handler);

    // The topmost raycast target under a screen point, null when none.
    GameObject* Raycast(glm::vec2 screen) const;
    // The nearest collider the world ray through a screen point meets; false (and `hit`
    // untouched) when none, or when the world camera is missing or disabled.
    bool RaycastWorld(glm::vec2 screen, PointerRaycast& hit) const;
    // What a pointer at a screen point is over: the topmost widget, else the world ray's hit.
    PointerRaycast RaycastPointer(glm::vec2 screen) const;
    // worldEventCamera, else Camera::main(); null when there is none.
    Camera* worldCamera() const;
    // The screen point over the centre of a UI widget's rect (an object with a UiRect, or a
    // canvas's object), or over a plain object's world position through Camera::main(). None
    // for group objects of a canvas without a UiRect, and for points behind the camera.
    static std::optional<glm::vec2> ScreenPointOf(const GameObject* object);

    bool pressed() const { return _pressed; }
    bool dragging() const { return _dragging; }
    // The pointer's state at the last dispatched event.
    const PointerEventData& pointer() const { return _data; }
    // What took the last dispatched press.
    PressTarget lastPressTarget() const { return _lastPress; }

private:
    enum class Kind { Press, Move, Release };
    struct Queued {
        Kind kind;
        glm::vec2 at;
    };

    void DoPress(glm::vec2 at);
    void DoMove(glm::vec2 at);
    void DoRelease(glm::vec2 at);
    void Deliver(GameObject* object, void (PointerHandler::*step)(const PointerEventData&));
    static PointerRaycast WidgetRaycast(GameObject* widget);

    Engine& _engine;
    int _systemId = 0;
    std::vector<Queued> _queue;
    std::function<bool(glm::vec2)> _worldTap;

    bool _pressed = false;
    bool _dragging = false;
    bool _clickEligible = false;
    PointerEventData _data;
    Ref<GameObject> _handlerObject;  // the nearest object with pointer handlers above the press
    Ref<Selectable> _clickTarget;    // the nearest selectable above the press
    PressTarget _lastPress = PressTarget::Nothing;
};

}  // namespace Brisela::Platform
