// A camera: perspective or orthographic projection and the conversions between world space and
// screen points. Screen points are pixels from the bottom-left corner; z is the distance along
// the camera's forward axis (+Z of its transform).
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace Brisela::Platform {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

class Camera : public Component {
    MT_TYPE(Camera, Component)

public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.15f, 1};
    int depth = 0;  // cameras draw in increasing depth

    // The camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    float aspect() const;
    glm::mat4 viewMatrix() const;        // world to camera space, +Z forward
    glm::mat4 projectionMatrix() const;  // camera space to clip space (GL conventions)

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;  // screen.z: distance
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void Reflect(FieldList& fields) override;
};

}  // namespace Brisela::Platform
