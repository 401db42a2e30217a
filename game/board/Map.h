// One level's board, copied from its map template on every home entry: deals monsters onto the
// tiles (at most two special tiles), registers the enemies, pops the last tiles in a wave from
// its centre at the end of the tile phase, starts the fight and decides the level.
#pragma once

#include <vector>

#include "game/flow/QVBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"

namespace Brisela {

class Mahjong;
class Monster;
class SpecialTiles;

class Map : public QVBehaviour {
    MT_TYPE(Map, QVBehaviour)

public:
    std::vector<Platform::Ref<Monster>> monsters;
    std::vector<Platform::Ref<SpecialTiles>> strangeTiles;
    Platform::Ref<Platform::Transform> enemiesParent;
    std::vector<Platform::Ref<Monster>> enemies;
    std::vector<Platform::Ref<Mahjong>> mahjongs;
    std::vector<Platform::Ref<Mahjong>> mahjongSpecials;

    void RandomizeMahjong(bool spriteRendererSet);
    void ShowMahjong(bool show);
    // The first free, unselected board tile whose face is this sprite.
    Mahjong* FoundTypeMonsterInMap(const Platform::Sprite* iconMonster) const;
    void EndMahjongPhase();
    void StartFight() { StartFighting(); }
    void StartFighting();
    void CheckWinOrLose();

    // What the board's content lacks to be playable (empty when nothing).
    std::string ContentProblem() const;

    void Awake() override;
    void Reflect(Platform::FieldList& fields) override;
};

}  // namespace Brisela
