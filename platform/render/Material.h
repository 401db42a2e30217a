// A material: the colour a renderer draws with. Renderers own their materials, so changing one
// object's colour (a tween, a locked tint) changes no other object.
#pragma once

#include <glm/vec4.hpp>

#include "platform/content/Asset.h"

namespace Brisela::Platform {

class Material : public Asset {
    MT_TYPE(Material, Asset)

public:
    glm::vec4 color{1, 1, 1, 1};

    void Reflect(FieldList& fields) override { fields.Field("color", color); }
};

}  // namespace Brisela::Platform
