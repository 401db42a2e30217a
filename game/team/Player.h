// The player's team: its slots, the tiles and monsters placed in them, and the buttons between
// slots. Placement and the fight build on it.
#pragma once

#include <vector>

#include "game/flow/QVBehaviour.h"
#include "platform/core/Transform.h"

namespace Brisela {

class Player : public QVBehaviour {
    MT_TYPE(Player, QVBehaviour)

public:
    std::vector<Platform::Ref<Platform::Transform>> places;

    // Hides the swap and evolve buttons of the team.
    void ResetAll();
    // Empties the slots for a new level.
    void Reset();

    void Awake() override;
    void Reflect(Platform::FieldList& fields) override;
};

}  // namespace Brisela
