// A capsule along a local axis: `height` is the full length including both caps, `radius` the
// caps' radius. A height under twice the radius makes it a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace Brisela::Platform {

class CapsuleCollider : public Collider {
    MT_TYPE(CapsuleCollider, Collider)

public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // local axis: 0 = X, 1 = Y, 2 = Z

    // Height scales with the axis' world scale, radius with the larger of the other two.
    ColliderShape WorldShape() const override;

    void Reflect(FieldList& fields) override;
};

}  // namespace Brisela::Platform
