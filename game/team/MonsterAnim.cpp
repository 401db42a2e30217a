/*
 * Passes a hit on the animated model up to the Monster above it.
 */
#include "game/team/MonsterAnim.h"

#include "game/screens/Cam.h"
#include "game/team/Monster.h"

namespace Brisela {

void MonsterAnim::Start() { _monster = gameObject()->GetComponentInParent<Monster>(); }

void MonsterAnim::HitTarget() {
    // A hit can arrive before Start has stored the monster.
    if (!_monster) _monster = gameObject()->GetComponentInParent<Monster>();
    if (_monster) _monster->DealDamages();
    if (Cam* camera = cam()) camera->CamShake(0.1f, 0.025f);
}

void MonsterAnim::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Method("HitTarget", [this] { HitTarget(); });
}

}  // namespace Brisela
