// A drop shadow drawn under a UI widget's graphic.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace Brisela::Platform {

class Shadow : public Component {
    MT_TYPE(Shadow, Component)

public:
    glm::vec4 effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{4, -4};  // canvas units

    void Reflect(FieldList& fields) override {
        fields.Field("effectColor", effectColor);
        fields.Field("effectDistance", effectDistance);
    }
};

}  // namespace Brisela::Platform
