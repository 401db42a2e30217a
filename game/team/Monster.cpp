#include "game/team/Monster.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "services/QVManager.h"
#include "services/SoundManager.h"

namespace Brisela {

void Monster::Awake() {
    QVBehaviour::Awake();
    maxHp = hp;
}

void Monster::Evoluate() {
    // A kind without an evolution stays as it is (an evolve button on it changes nothing).
    if (!evolution) return;
    Platform::Engine& engine = Platform::Engine::Current();
    {
        Platform::Transform* self = transform();
        Monster* evolved = engine.Instantiate(*evolution, self->parent());
        evolved->transform()->SetPosition(self->position());
        evolved->transform()->SetRotation(self->rotation());
        evolved->transform()->SetLocalScale(glm::vec3(0.001f));
        Platform::Tweens::Scale(evolved->transform(), 1.0f, 0.25f).SetEase(Platform::Ease::OutQuart);
        qvManager()->soundManager->PlayEffect("Evolution", 1, Platform::Random::Range(0.8f, 1.2f), "",
                                              0.03f);
    }
    engine.Destroy(gameObject());
}

void Monster::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("monsterIcon", monsterIcon);
    f.Field("evolution", evolution);
    f.Field("fxNew", fxNew);
    f.Field("id", id);
    f.Field("monsterType", monsterType);
    f.Field("hp", hp);
    f.Field("maxHp", maxHp);
    f.Field("force", force);
    f.Field("speed", speed);
    f.Field("cooldownAttack", cooldownAttack);
    f.Field("range", range);
    f.Field("fxDie", fxDie);
    f.Field("fxHit", fxHit);
    f.State("target", target);
    f.State("isEnemy", _isEnemy);
    f.State("_canAttack", _canAttack);
    f.State("_isFighting", _isFighting);
}

}  // namespace Brisela
