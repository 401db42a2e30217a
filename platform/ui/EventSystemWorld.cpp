// The world pointer's ray: from the world camera through a screen point to the nearest collider.
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace Brisela::Platform {

Camera* EventSystem::worldCamera() const {
    if (Camera* camera = worldEventCamera.get()) return camera;
    return Camera::main();
}

bool EventSystem::RaycastWorld(glm::vec2 screen, PointerRaycast& hit) const {
    Camera* camera = worldCamera();
    // Without a physics world no collider was ever enabled; asking would create one.
    if (!camera || !camera->isActiveAndEnabled() || !_engine.FindModule<PhysicsWorld>())
        return false;
    Physics::SyncTransforms();
    Ray ray = camera->ScreenPointToRay(screen);
    for (const RaycastHit& h :
         Physics::RaycastAll(ray.origin, ray.direction, Physics::kInfinity, worldLayerMask)) {
        // Depth grows along the ray; what lies outside the clip planes is not drawn.
        float depth = camera->WorldToScreenPoint(h.point).z;
        if (depth > camera->farClipPlane) break;
        if (depth < camera->nearClipPlane) continue;
        hit = PointerRaycast{};
        hit.gameObject = h.collider->gameObject();
        hit.collider = h.collider;
        hit.eventCamera = camera;
        hit.worldPosition = h.point;
        hit.worldNormal = h.normal;
        hit.distance = h.distance;
        return true;
    }
    return false;
}

PointerRaycast EventSystem::RaycastPointer(glm::vec2 screen) const {
    if (GameObject* widget = Raycast(screen)) return WidgetRaycast(widget);
    PointerRaycast hit;
    RaycastWorld(screen, hit);
    return hit;
}

PointerRaycast EventSystem::WidgetRaycast(GameObject* widget) {
    PointerRaycast hit;
    hit.gameObject = widget;
    if (Canvas* canvas = Canvas::Of(widget)) hit.eventCamera = canvas->eventCamera();
    return hit;
}

}  // namespace Brisela::Platform
