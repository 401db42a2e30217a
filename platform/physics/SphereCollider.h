// A sphere: `radius` in local units, scaled by the largest axis of the object's world scale.
#pragma once

#include "platform/physics/Collider.h"

namespace Brisela::Platform {

class SphereCollider : public Collider {
    MT_TYPE(SphereCollider, Collider)

public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;

    void Reflect(FieldList& fields) override;
};

}  // namespace Brisela::Platform
