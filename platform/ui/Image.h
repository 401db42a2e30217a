// A UI image: a sprite tinted by a colour, filled up to `fillAmount` (0 to 1, health bars).
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace Brisela::Platform {

class Image : public Component {
    MT_TYPE(Image, Component)

public:
    Ref<Sprite> sprite;
    glm::vec4 color{1, 1, 1, 1};
    float fillAmount = 1;
    bool raycastTarget = true;

    void Reflect(FieldList& fields) override {
        fields.Field("sprite", sprite);
        fields.Field("color", color);
        fields.Field("fillAmount", fillAmount);
        fields.Field("raycastTarget", raycastTarget);
    }
};

}  // namespace Brisela::Platform
