#include "game/team/Player.h"

namespace Brisela {

void Player::Awake() { QVBehaviour::Awake(); }

void Player::ResetAll() {}

void Player::Reset() {}

void Player::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("places", places);
}

}  // namespace Brisela
