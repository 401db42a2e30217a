// A UI label: a string drawn in its rect at a size, colour and alignment. Labels let taps
// through to what is below them unless raycastTarget is set.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace Brisela::Platform {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Component {
    MT_TYPE(Text, Component)

public:
    std::string text;
    int fontSize = 14;  // canvas units
    glm::vec4 color{0, 0, 0, 1};
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool raycastTarget = false;

    void Reflect(FieldList& fields) override {
        fields.Field("text", text);
        fields.Field("fontSize", fontSize);
        fields.Field("color", color);
        fields.Field("alignment", alignment);
        fields.Field("raycastTarget", raycastTarget);
    }
};

}  // namespace Brisela::Platform
