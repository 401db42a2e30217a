// Removes its object after `seconds` of game time: short-lived effects clean up after themselves.
#pragma once

#include "platform/core/Component.h"

namespace Brisela::Platform {

class Lifetime : public Component {
    MT_TYPE(Lifetime, Component)

public:
    float seconds = 1;

    void Start() override;
    void Reflect(FieldList& fields) override { fields.Field("seconds", seconds); }
};

}  // namespace Brisela::Platform
