// The root of a UI tree: where its widgets are on the screen.
//
// Screen-space overlay: the canvas covers the screen; canvas units are pixels divided by
// scaleFactor, origin at the bottom-left corner. The scale keeps a layout authored for
// `referenceResolution` in proportion: matchWidthOrHeight 0 follows the width, 1 the height,
// values between blend the two geometrically (as a 2^lerp of their log2 ratios).
// World-space: the canvas lies in the local X/Y plane of its object, one canvas unit being one
// local unit of that Transform (world units times its scale), centred on the object's origin
// and `referenceResolution` units wide and high. Its widgets reach the screen through the event
// camera: `worldCamera`, or Camera::main() when that is null.
// The Canvas's object has the canvas rect; a UiRect on it is ignored. A Canvas below another is
// a canvas of its own, stacked by its own sortingOrder.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasRect.h"

namespace Brisela::Platform {

class GameObject;

class Canvas : public Component {
    MT_TYPE(Canvas, Component)

public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws on top, within overlay and within world-space canvases
    Ref<Camera> worldCamera;
    glm::vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // The canvas that `object` belongs to: the nearest Canvas up its hierarchy, itself included.
    static Canvas* Of(const GameObject* object);

    // Screen pixels per canvas unit of a screen-space canvas (1 for world-space ones).
    float scaleFactor() const;
    // The canvas's own rect in its units.
    CanvasRect rect() const;
    // The camera that world-space widgets are seen and tapped through; null for overlays.
    Camera* eventCamera() const;

    // Canvas units to a screen point; none when the point is behind the event camera or there
    // is no camera.
    std::optional<glm::vec2> CanvasToScreen(glm::vec2 point) const;
    // The canvas point under a screen point: where the event camera's ray meets the canvas
    // plane; none when it misses the plane (parallel, behind the camera) or there is no camera.
    std::optional<glm::vec2> ScreenToCanvas(glm::vec2 screen) const;

    void Reflect(FieldList& fields) override;
};

}  // namespace Brisela::Platform
