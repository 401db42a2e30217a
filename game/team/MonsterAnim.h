// On a monster's animated model: the attack animation's hit event deals the monster's damage and
// gives the camera a small shake.
#pragma once

#include "game/flow/QVBehaviour.h"

namespace Brisela {

class Monster;

class MonsterAnim : public QVBehaviour {
    MT_TYPE(MonsterAnim, QVBehaviour)

public:
    void HitTarget();

    void Start() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    Platform::Ref<Monster> _monster;
};

}  // namespace Brisela
