// Which widget is under a screen point, and where a widget or object is on the screen.
#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace Brisela::Platform {
namespace {

// An enabled canvas with the keys that order it against the others; hierarchyIndex is its place in
// the walk of the scenes and settles ties.
struct StackedCanvas {
    Canvas* canvas;
    int hierarchyIndex;
    float depth = 0;  // world-space canvases: distance of the origin along the event camera's view
};

// Walks parents before children, so indices grow in hierarchy order. An inactive object drops its
// whole subtree, while a disabled canvas leaves out only itself and canvases nested below it are
// still collected.
void CollectCanvases(GameObject* object, std::vector<StackedCanvas>& out) {
    if (!object->activeSelf()) return;
    if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->enabled())
        out.push_back({canvas, static_cast<int>(out.size())});
    for (auto& child : object->children()) CollectCanvases(child.get(), out);
}

bool IsRaycastTarget(const GameObject* object) {
    for (auto& c : object->components()) {
        if (!c->enabled()) continue;
        // Any enabled Selectable counts, whatever its interactable flag says; images and texts
        // count only by their own raycastTarget.
        if (c->type().IsA(Selectable::StaticType())) return true;
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget)
            return true;
        if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget)
            return true;
    }
    return false;
}

// Depth-first in draw order: every later hit replaces the earlier, leaving the topmost.
void FindTopmost(GameObject* object, const CanvasRect& parentRect, bool isCanvas, glm::vec2 point,
                 GameObject*& topmost) {
    CanvasRect rect = parentRect;
    bool hasArea = isCanvas;
    if (!isCanvas) {
        // A nested canvas ends the walk because CollectCanvases lists it as an entry of its own
        // when enabled; isCanvas lets the starting canvas past this check.
        if (!object->activeSelf() || object->GetComponent<Canvas>()) return;
        if (auto* ui = object->GetComponent<UiRect>()) {
            rect = ui->RectIn(parentRect);
            hasArea = true;
        }
    }
    // A miss here does not stop the recursion below, so a child reaching outside its parent's rect
    // can still be hit.
    if (hasArea && rect.Contains(point) && IsRaycastTarget(object)) topmost = object;
    for (auto& child : object->children()) FindTopmost(child.get(), rect, false, point, topmost);
}

}  // namespace

GameObject* EventSystem::Raycast(glm::vec2 screen) const {
    std::vector<StackedCanvas> canvases;
    // The persistent scene is walked second, so its canvases get the higher indices and win when
    // all other keys are equal.
    for (Scene* scene : {&_engine.activeScene(), &_engine.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects()) CollectCanvases(root, canvases);
    auto above = [](const StackedCanvas& a, const StackedCanvas& b) {
        bool overlayA = a.canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        bool overlayB = b.canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        // Overlay canvases come first whatever their sortingOrder: an overlay at 0 is tried before
        // a world-space canvas at 5.
        if (overlayA != overlayB) return overlayA;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder > b.canvas->sortingOrder;
        // Among world-space canvases the one nearer the camera is in front, as it is drawn.
        if (!overlayA && std::abs(a.depth - b.depth) > 1e-4f) return a.depth < b.depth;
        return a.hierarchyIndex > b.hierarchyIndex;
    };
    // Depths must be filled in before the sort, which compares them. Without an event camera the
    // depth stays 0.
    for (StackedCanvas& entry : canvases) {
        if (entry.canvas->renderMode != Canvas::RenderMode::WorldSpace) continue;
        if (Camera* camera = entry.canvas->eventCamera())
            entry.depth = camera->WorldToScreenPoint(entry.canvas->transform()->position()).z;
    }
    std::sort(canvases.begin(), canvases.end(), above);
    // Canvases run front to back, so the first one with a hit decides and those behind it are not
    // searched.
    for (const StackedCanvas& entry : canvases) {
        std::optional<glm::vec2> point = entry.canvas->ScreenToCanvas(screen);
        if (!point) continue;
        GameObject* topmost = nullptr;
        FindTopmost(entry.canvas->gameObject(), entry.canvas->rect(), true, *point, topmost);
        if (topmost) return topmost;
    }
    return nullptr;
}

std::optional<glm::vec2> EventSystem::ScreenPointOf(const GameObject* object) {
    if (!object) return std::nullopt;
    if (Canvas* canvas = Canvas::Of(object)) {
        bool hasRect = canvas->gameObject() == object || object->GetComponent<UiRect>();
        // A group without a UiRect has no point of its own, though UiLayoutRect would return its
        // parent's rect for it.
        if (!hasRect) return std::nullopt;
        return canvas->CanvasToScreen(UiLayoutRect(object).center());
    }
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(object->transform()->position());
    // A depth of zero or less is not in front of the camera, so x and y would mislead.
    if (screen.z <= 0) return std::nullopt;
    return glm::vec2(screen);
}

}  // namespace Brisela::Platform
