// The game camera: the aim of the fight and the camera shakes.
#pragma once

#include "game/flow/QVBehaviour.h"

namespace Brisela {

class Cam : public QVBehaviour {
    MT_TYPE(Cam, QVBehaviour)

public:
    void Awake() override { QVBehaviour::Awake(); }
};

}  // namespace Brisela
