// The real game at a chosen level, playing, with helpers to deal chosen monsters onto the board,
// tap tiles through the event system and let flights and merges run out.
#pragma once

#include <algorithm>
#include <vector>

#include "game/board/Mahjong.h"
#include "game/board/SpecialTiles.h"
#include "game/boosters/BtnEvolve.h"
#include "game/team/Monster.h"
#include "game/team/Player.h"
#include "game/team/SwapPlaces.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "services/VibrationManager.h"
#include "tests/support/GameFixture.h"

namespace Brisela::Testing {

class BoardFixture : public GameFixture {
protected:
    // The level played; its map is Maps/Map(level - 1).
    virtual int Level() const { return 1; }

    void SetUp() override {
        EngineFixture::SetUp();
        ADataManager::SetInt(DataManager::LEVEL, Level());
        BootGame();
        Click("Canvas/MenuHome/Play");
        Frames(2);  // a fixed step has run the cover tests
    }

    Map* map() const { return game()->map(); }
    Player* player() const { return QVBehaviour::PLAYER.get(); }
    Platform::Transform* slot(int i) const { return player()->places[i]; }

    std::vector<Mahjong*> tiles() const {
        return map()->gameObject()->GetComponentsInChildren<Mahjong>(true);
    }
    Mahjong* tile(const std::string& name) const {
        for (Mahjong* t : tiles())
            if (t->gameObject()->name() == name) return t;
        ADD_FAILURE() << "no tile " << name;
        return nullptr;
    }

    // Deals monster kind kinds[i] (an index into the board's `monsters`) onto the i-th tile in
    // hierarchy order, without special tiles; the remaining tiles get kind `rest`.
    void Deal(const std::vector<int>& kinds, int rest = 0) {
        map()->mahjongs.clear();
        map()->mahjongSpecials.clear();
        std::vector<Mahjong*> all = tiles();
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->tile = nullptr;
            all[i]->monster = map()->monsters[i < kinds.size() ? kinds[i] : rest];
            all[i]->Init();
            map()->mahjongs.push_back(all[i]);
        }
    }
    void MakeSpecial(Mahjong* t, int kind) {
        std::erase(map()->mahjongs, Platform::Ref<Mahjong>(t));
        map()->mahjongSpecials.push_back(t);
        t->tile = map()->strangeTiles[kind];
        t->Init();
    }

    // A finger's tap on the tile's face, dispatched in the next frame.
    void Tap(Mahjong* t) {
        auto point = Platform::EventSystem::ScreenPointOf(t->bSelect->gameObject());
        ASSERT_TRUE(point.has_value());
        Platform::EventSystem::Current().Tap(*point);
        Frames(1);
    }

    int ChildCount(int i) const { return slot(i)->childCount(); }
    Monster* MonsterIn(int i) const {
        return slot(i)->gameObject()->GetComponentInChildren<Monster>(true);
    }
    int TilesIn(int i) const {
        return static_cast<int>(slot(i)->gameObject()->GetComponentsInChildren<Mahjong>(true).size());
    }
};

}  // namespace Brisela::Testing
