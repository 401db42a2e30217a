// An oriented box: `size` in the object's local units, scaled by the object's world scale.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace Brisela::Platform {

class BoxCollider : public Collider {
    MT_TYPE(BoxCollider, Collider)

public:
    glm::vec3 size{1, 1, 1};  // full edge lengths, local

    // Half extents size * |lossyScale| / 2, rotated with the object.
    ColliderShape WorldShape() const override;

    void Reflect(FieldList& fields) override;
};

}  // namespace Brisela::Platform
