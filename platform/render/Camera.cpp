/*
 * Picks the main camera out of the scenes and converts between world positions and screen pixels.
 * The screen size is state shared by all cameras: it feeds the aspect ratio and, through it, both
 * conversions. World to screen runs through the view and projection matrices, while the way back
 * rebuilds the camera-space point from the lens fields and undoes only the view. Rays are built
 * from two such points.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

namespace Brisela::Platform {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;

// Depth first, a parent before its children. An inactive object cuts off its whole subtree.
Camera* FindCamera(GameObject* o, bool tagged) {
    if (!o->activeInHierarchy()) return nullptr;
    if (auto* c = o->GetComponent<Camera>(); c && c->enabled() && (!tagged || o->CompareTag("MainCamera")))
        return c;
    for (auto& child : o->children())
        if (Camera* c = FindCamera(child.get(), tagged)) return c;
    return nullptr;
}
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    // At least 1 pixel each way, so neither the aspect ratio nor the pixel conversions divide by
    // zero.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    // The tag is the outer loop, so a tagged camera in the persistent scene wins over an untagged
    // one in the active scene.
    for (bool tagged : {true, false})
        for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
            for (GameObject* root : scene->GetRootGameObjects())
                if (Camera* c = FindCamera(root, tagged)) return c;
    return nullptr;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::mat4 Camera::viewMatrix() const {
    Transform* t = transform();
    // Scale is left out, so camera-space z stays a distance in world units.
    glm::mat4 world = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    // Camera space looks down +Z; GL clip space looks down -Z, hence the flip of z.
    glm::mat4 flip = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    if (orthographic) {
        // At 1920 by 1080 a size of 5 gives h = 5 and w = 8.89.
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane) * flip;
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane) * flip;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 local = viewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * local;
    // In perspective, w equals the depth along +Z, so behind the camera it is negative and x and y
    // come out mirrored.
    float w = orthographic ? 1.0f : clip.w;
    if (std::abs(w) < 1e-12f) w = 1e-12f;
    float x = (clip.x / w + 1) * 0.5f * static_cast<float>(Screen::width());
    float y = (clip.y / w + 1) * 0.5f * static_cast<float>(Screen::height());
    return {x, y, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    float nx = screen.x / static_cast<float>(Screen::width()) * 2 - 1;
    float ny = screen.y / static_cast<float>(Screen::height()) * 2 - 1;
    glm::vec3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
    } else {
        // Half the view's height at distance 1: 0.577 for 60 degrees, so at distance 10 the top
        // edge lies 5.77 above the axis.
        float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {nx * halfH * aspect() * screen.z, ny * halfH * screen.z, screen.z};
    }
    return glm::vec3(glm::inverse(viewMatrix()) * glm::vec4(local, 1));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // Two points under the same pixel, one unit apart in depth, give the direction for both
    // projections. An orthographic ray starts on the near plane, a perspective one at the camera
    // itself.
    glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    glm::vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
    glm::vec3 origin = orthographic ? nearPoint : transform()->position();
    return {origin, glm::normalize(farPoint - nearPoint)};
}

void Camera::Reflect(FieldList& f) {
    f.Field("fieldOfView", fieldOfView);
    f.Field("nearClipPlane", nearClipPlane);
    f.Field("farClipPlane", farClipPlane);
    f.Field("orthographic", orthographic);
    f.Field("orthographicSize", orthographicSize);
    f.Field("backgroundColor", backgroundColor);
    f.Field("depth", depth);
}

}  // namespace Brisela::Platform
