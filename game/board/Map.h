// One level's board, copied from its map template on every home entry. Dealing, the tile phase
// and the fight build on it.
#pragma once

#include "game/flow/QVBehaviour.h"
#include "platform/core/Transform.h"

namespace Brisela {

class Map : public QVBehaviour {
    MT_TYPE(Map, QVBehaviour)

public:
    Platform::Ref<Platform::Transform> enemiesParent;

    void Awake() override;
    void Reflect(Platform::FieldList& fields) override;
};

}  // namespace Brisela
