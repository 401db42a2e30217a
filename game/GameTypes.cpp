/*
 * Hands the game's component classes, from flow and menus to tiles, monsters and boosters, to the
 * platform's TypeRegistry in a single function that keeps no state of its own.
 */
#include "game/GameTypes.h"

#include "game/board/Mahjong.h"
#include "game/board/Map.h"
#include "game/board/SpecialTiles.h"
#include "game/boosters/Bonus.h"
#include "game/boosters/BtnEvolve.h"
#include "game/flow/DataManager.h"
#include "game/flow/Game.h"
#include "game/flow/ResourcesManager.h"
#include "game/screens/Cam.h"
#include "game/screens/Menus.h"
#include "game/screens/MonsterDex.h"
#include "game/team/HpBar.h"
#include "game/team/Monster.h"
#include "game/team/MonsterAnim.h"
#include "game/team/Player.h"
#include "game/team/SwapPlaces.h"

namespace Brisela {

// A class is registered through its template argument, so a new component needs both its header
// above and a line here.
void RegisterGameTypes() {
    using Platform::TypeRegistry;
    TypeRegistry::Register<Game>();
    TypeRegistry::Register<DataManager>();
    TypeRegistry::Register<ResourcesManager>();
    TypeRegistry::Register<Map>();
    TypeRegistry::Register<Player>();
    TypeRegistry::Register<Cam>();
    TypeRegistry::Register<MenuHome>();
    TypeRegistry::Register<MenuGame>();
    TypeRegistry::Register<MenuWin>();
    TypeRegistry::Register<MenuLose>();
    TypeRegistry::Register<ToolTip>();
    TypeRegistry::Register<MonsterDex>();
    TypeRegistry::Register<Mahjong>();
    TypeRegistry::Register<Monster>();
    TypeRegistry::Register<MonsterAnim>();
    TypeRegistry::Register<HpBar>();
    TypeRegistry::Register<HpBarBar>();
    TypeRegistry::Register<LookAtPlayer>();
    TypeRegistry::Register<SwapPlaces>();
    // The base class has its own entry beside its three kinds, because a call names exactly one
    // class and does not bring in the classes derived from it.
    TypeRegistry::Register<SpecialTiles>();
    TypeRegistry::Register<TileBomb>();
    TypeRegistry::Register<TileHorizontal>();
    TypeRegistry::Register<TileVertical>();
    TypeRegistry::Register<ArrowCatch>();
    // Registered as the plain base, whose EffectAfterSelection does nothing.
    TypeRegistry::Register<Bonus>();
    TypeRegistry::Register<BtnEvolve>();
}

}  // namespace Brisela
