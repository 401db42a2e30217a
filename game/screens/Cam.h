// The game camera: the camera that renders the board and the fight, and its shakes, each of
// which puts the camera back exactly at its resting place.
#pragma once

#include <glm/vec3.hpp>

#include "game/flow/QVBehaviour.h"
#include "platform/render/Camera.h"

namespace Brisela {

class Cam : public QVBehaviour {
    MT_TYPE(Cam, QVBehaviour)

public:
    Platform::Ref<Platform::Camera> qvCamera;

    // Shakes the camera's local position for `duration` s by up to `strength` per axis.
    void CamShake(float duration, float strength);
    void CamShakeNano() { CamShake(0.1f, 0.025f); }
    void CamShakeMicro() { CamShake(0.15f, 0.05f); }
    void CamShakeMini() { CamShake(0.2f, 0.15f); }
    void CamShakeLight() { CamShake(0.2f, 0.2f); }
    void CamShakeHeavy() { CamShake(0.5f, 0.5f); }
    const glm::vec3& basePos() const { return _basePos; }

    void Awake() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    glm::vec3 _basePos{0, 0, 0};
};

}  // namespace Brisela
