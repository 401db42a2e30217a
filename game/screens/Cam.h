// The game camera: the camera that renders the board and the fight, and its shakes.
#pragma once

#include "game/flow/QVBehaviour.h"
#include "platform/render/Camera.h"

namespace Brisela {

class Cam : public QVBehaviour {
    MT_TYPE(Cam, QVBehaviour)

public:
    Platform::Ref<Platform::Camera> qvCamera;

    void Awake() override {
        QVBehaviour::Awake();
        if (!qvCamera) qvCamera = gameObject()->GetComponent<Platform::Camera>();
    }
    void Reflect(Platform::FieldList& fields) override {
        QVBehaviour::Reflect(fields);
        fields.Field("qvCamera", qvCamera);
    }
};

}  // namespace Brisela
