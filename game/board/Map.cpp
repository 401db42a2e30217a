#include "game/board/Map.h"

namespace Brisela {

void Map::Awake() { QVBehaviour::Awake(); }

void Map::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("enemiesParent", enemiesParent);
}

}  // namespace Brisela
