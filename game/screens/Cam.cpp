/*
 * Saves the camera's local position at creation and plays tweened shakes that finish by restoring
 * it. Without a camera, CamShake does nothing.
 */
#include "game/screens/Cam.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Brisela {

void Cam::Awake() {
    QVBehaviour::Awake();
    if (!qvCamera) qvCamera = gameObject()->GetComponent<Platform::Camera>();
    if (qvCamera) _basePos = qvCamera->transform()->localPosition();
}

void Cam::CamShake(float duration, float strength) {
    if (!qvCamera) return;
    Platform::Ref<Platform::Transform> camera(qvCamera->transform());
    // Uses the position saved in Awake, not the current one, so a shake started during another
    // does not take a displaced position for the resting place.
    glm::vec3 rest = _basePos;
    Platform::Tweens::ShakePosition(camera, duration, glm::vec3(strength), 10, 90, true)
        .OnComplete([camera, rest] {
            // The camera may have been destroyed before the shake ends.
            if (camera) camera->SetLocalPosition(rest);
        });
}

void Cam::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("qvCamera", qvCamera);
    f.State("_basePos", _basePos);
    f.Method("CamShakeNano", [this] { CamShakeNano(); });
    f.Method("CamShakeHeavy", [this] { CamShakeHeavy(); });
}

}  // namespace Brisela
