// Canvas geometry: the scaler of screen-space canvases and the plane of world-space ones.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

namespace Brisela::Platform {

Canvas* Canvas::Of(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    // Keeps the divisions and logarithms below off zero and negative sizes; such a canvas is
    // simply not scaled.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending the logarithms makes twice as wide and half as high cancel out. For a 1000 x 1000
    // reference on a 2000 x 500 screen they are 1 and -1, so a match of 0.5 gives 2^0 = 1, where a
    // plain average of the ratios would give 1.25.
    float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

CanvasRect Canvas::rect() const {
    if (renderMode == RenderMode::WorldSpace)
        return {-referenceResolution * 0.5f, referenceResolution * 0.5f};
    glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // With a 1080 x 1920 reference and match 0, a 2160 x 4800 screen has scale 2 and a rect of
    // 1080 x 2400: the width stays as authored and the height takes up the difference.
    return {{0, 0}, screen / scaleFactor()};
}

// Can be null for a world-space canvas too, when there is no main camera, so both conversions
// below check it.
Camera* Canvas::eventCamera() const {
    if (renderMode != RenderMode::WorldSpace) return nullptr;
    return worldCamera ? worldCamera.get() : Camera::main();
}

std::optional<glm::vec2> Canvas::CanvasToScreen(glm::vec2 point) const {
    if (renderMode != RenderMode::WorldSpace) return point * scaleFactor();
    Camera* camera = eventCamera();
    if (!camera) return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(transform()->TransformPoint({point, 0}));
    if (screen.z <= 0) return std::nullopt;
    return glm::vec2(screen);
}

std::optional<glm::vec2> Canvas::ScreenToCanvas(glm::vec2 screen) const {
    if (renderMode != RenderMode::WorldSpace) return screen / scaleFactor();
    Camera* camera = eventCamera();
    if (!camera) return std::nullopt;
    Ray ray = camera->ScreenPointToRay(screen);
    // In the canvas's local space the plane is z = 0 and the canvas's scale is already undone.
    glm::mat4 toLocal = transform()->worldToLocalMatrix();
    // The origin is a point (w = 1) and takes the matrix's translation; the direction (w = 0) must
    // not.
    glm::vec3 origin(toLocal * glm::vec4(ray.origin, 1));
    glm::vec3 direction(toLocal * glm::vec4(ray.direction, 0));
    if (std::abs(direction.z) < 1e-9f) return std::nullopt;
    // Solves origin.z + t * direction.z = 0: from z = 10 with direction z = -2, t is 5. The
    // direction need not have unit length, as t is used only with this same vector.
    float t = -origin.z / direction.z;
    if (t < 0) return std::nullopt;
    return glm::vec2(origin + direction * t);
}

// The names are separate strings, so renaming a member leaves them as they are, and a new member
// is reflected only once it is listed here.
void Canvas::Reflect(FieldList& fields) {
    fields.Field("renderMode", renderMode);
    fields.Field("sortingOrder", sortingOrder);
    fields.Field("worldCamera", worldCamera);
    fields.Field("referenceResolution", referenceResolution);
    fields.Field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace Brisela::Platform
