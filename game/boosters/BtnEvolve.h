// The evolve button of one team slot: completes the slot's monster or evolves it.
#pragma once

#include "game/flow/QVBehaviour.h"
#include "platform/ui/Button.h"

namespace Brisela {

class BtnEvolve : public QVBehaviour {
    MT_TYPE(BtnEvolve, QVBehaviour)

public:
    Platform::Ref<Platform::Button> bEvolve;

    void Reflect(Platform::FieldList& fields) override {
        QVBehaviour::Reflect(fields);
        fields.Field("bEvolve", bEvolve);
    }
};

}  // namespace Brisela
