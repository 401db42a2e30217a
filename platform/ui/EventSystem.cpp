// The pointer's state machine: queued events, press, drag and release, and their delivery.
#include "platform/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"

namespace Brisela::Platform {
namespace {

// Looks only at the components' own enabled flag; Deliver checks again, with the object's active
// state, just before each call.
bool HasPointerHandler(const GameObject* object) {
    for (auto& c : object->components())
        if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

GameObject* NearestHandlerObject(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (HasPointerHandler(o)) return o;
    return nullptr;
}

// A walk of its own, apart from the one for handlers, so the click target may sit on another
// object than the handlers. Derived types such as Button match through IsA, and interactable plays
// no part in the choice.
Selectable* NearestSelectable(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components())
            if (c->enabled() && c->type().IsA(Selectable::StaticType()))
                return static_cast<Selectable*>(c.get());
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : _engine(engine) {
    _systemId = _engine.AddSystem(FramePhase::Input, [this] { DispatchPending(); });
}

// The registered step captures `this`, so it must not outlive the event system.
EventSystem::~EventSystem() { _engine.RemoveSystem(_systemId); }

EventSystem& EventSystem::Current() { return Engine::Current().Module<EventSystem>(); }

void EventSystem::Tap(glm::vec2 screen) {
    Press(screen);
    Release(screen);
}
// Only the point is stored. What lies under it is looked up at dispatch, so the hit test sees the
// scene as it is then.
void EventSystem::Press(glm::vec2 screen) { _queue.push_back({Kind::Press, screen}); }
void EventSystem::Release(glm::vec2 screen) { _queue.push_back({Kind::Release, screen}); }
void EventSystem::Drag(glm::vec2 screen) { _queue.push_back({Kind::Move, screen}); }

void EventSystem::SetWorldTapHandler(std::function<bool(glm::vec2 screen)> handler) {
    _worldTap = std::move(handler);
}

void EventSystem::DispatchPending() {
    // Events that handlers queue wait for the next dispatch, so a handler cannot loop forever.
    std::vector<Queued> batch;
    batch.swap(_queue);
    for (const Queued& e : batch) {
        switch (e.kind) {
            case Kind::Press: DoPress(e.at); break;
            case Kind::Move: DoMove(e.at); break;
            case Kind::Release: DoRelease(e.at); break;
        }
    }
}

void EventSystem::DoPress(glm::vec2 at) {
    if (_pressed) {
        // Cleared before DoRelease, which would otherwise deliver a click. Releasing at the last
        // known position also adds no move.
        _clickEligible = false;
        DoRelease(_data.position);
    }
    _pressed = true;
    _dragging = false;
    _clickEligible = true;
    // Starts each press from clean data. pressPosition then stays put as the origin for the drag
    // threshold, while position follows the pointer.
    _data = PointerEventData{};
    _data.position = _data.pressPosition = at;
    _handlerObject = nullptr;
    _clickTarget = nullptr;
    PointerRaycast hit;
    if (GameObject* widget = Raycast(at)) {
        hit = WidgetRaycast(widget);
        _lastPress = PressTarget::Widget;
    } else if (_worldTap && _worldTap(at)) {
        _lastPress = PressTarget::World;
        // The press still counts as held, but with no handler object and no click target its moves
        // and its release reach nobody. The same goes for a press that hit nothing.
        return;
    } else if (RaycastWorld(at, hit)) {
        _lastPress = PressTarget::Object;
    } else {
        _lastPress = PressTarget::Nothing;
        return;
    }
    _data.pointerPress = hit.gameObject;
    _data.pointerPressRaycast = _data.pointerCurrentRaycast = hit;
    // Both targets are fixed before OnPointerDown runs, so changes it makes to the hierarchy do
    // not redirect the rest of this press.
    _handlerObject = NearestHandlerObject(hit.gameObject);
    _clickTarget = NearestSelectable(hit.gameObject);
    Deliver(_handlerObject, &PointerHandler::OnPointerDown);
}

void EventSystem::DoMove(glm::vec2 at) {
    if (!_pressed) return;
    _data.delta = at - _data.position;
    _data.position = at;
    // Only a press that handlers follow needs to know what is under the pointer.
    if (_handlerObject) _data.pointerCurrentRaycast = RaycastPointer(at);
    // Measured from the press point, not from the last move, so slow drags count too. With a
    // threshold of 10, a press at x = 100 moved to 106 and then 112 begins its drag on the second
    // move, with a delta of 6. That move delivers OnBeginDrag and then OnDrag.
    if (!_dragging && _handlerObject &&
        glm::length(at - _data.pressPosition) > dragThreshold) {
        _dragging = true;
        // Stays off until the next press, so bringing the pointer back to where it started does
        // not restore the click.
        _clickEligible = false;
        _data.pointerDrag = _handlerObject;
        Deliver(_data.pointerDrag, &PointerHandler::OnBeginDrag);
    }
    if (_dragging) Deliver(_data.pointerDrag, &PointerHandler::OnDrag);
}

void EventSystem::DoRelease(glm::vec2 at) {
    if (!_pressed) return;
    // A release away from the last position counts as a move first and may itself begin a drag.
    // Press at (0, 0) and release at (50, 0) deliver down, begin drag, drag, up and end drag, and
    // no click.
    if (at != _data.position) DoMove(at);
    // Cleared before the handlers run, so they see pressed() false on release, while dragging()
    // stays true until after OnEndDrag.
    _pressed = false;
    _data.delta = {0, 0};
    if (_handlerObject) _data.pointerCurrentRaycast = RaycastPointer(at);
    Deliver(_handlerObject, &PointerHandler::OnPointerUp);
    if (_clickEligible) {
        // Cast again: the up handlers may have changed what is under the pointer.
        if (_handlerObject || _clickTarget) _data.pointerCurrentRaycast = RaycastPointer(at);
        GameObject* hit = _data.pointerCurrentRaycast.gameObject;
        // Both lookups again from the release's hit: a click needs the same targets as the press.
        Selectable* selectable = _clickTarget;
        GameObject* handlerObject = _handlerObject;
        // Compares the nearest handler objects, not the widgets hit, so pressing one child of a
        // button and releasing over another still clicks. The pointer handlers hear of the click
        // before the selectable does.
        if (hit && handlerObject && NearestHandlerObject(hit) == handlerObject)
            Deliver(handlerObject, &PointerHandler::OnPointerClick);
        if (hit && selectable && NearestSelectable(hit) == selectable) selectable->Click();
    }
    if (_dragging) Deliver(_data.pointerDrag, &PointerHandler::OnEndDrag);
    _dragging = false;
    _clickEligible = false;
    _handlerObject = nullptr;
    _clickTarget = nullptr;
}

// `step` picks the PointerHandler method to call, so every kind of event shares this one path. A
// null object, as when the press found no handler or its object is gone, is ignored.
void EventSystem::Deliver(GameObject* object,
                          void (PointerHandler::*step)(const PointerEventData&)) {
    if (!object) return;
    // Handlers may add, remove or destroy components; weak handles notice.
    std::vector<Ref<Component>> handlers;
    for (auto& c : object->components())
        if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        // An earlier handler may have destroyed or disabled this one during the same delivery; it
        // is then skipped.
        if (!c || !c->isActiveAndEnabled()) continue;
        // Each handler reads its own copy, so a dispatch started inside a handler, which rewrites
        // _data, cannot change the event under it.
        PointerEventData data = _data;
        (dynamic_cast<PointerHandler*>(c)->*step)(data);
    }
}

}  // namespace Brisela::Platform
