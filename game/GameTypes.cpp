#include "game/GameTypes.h"

#include "game/board/Map.h"
#include "game/flow/DataManager.h"
#include "game/flow/Game.h"
#include "game/flow/ResourcesManager.h"
#include "game/screens/Cam.h"
#include "game/screens/Menus.h"
#include "game/team/Player.h"

namespace Brisela {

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
}

}  // namespace Brisela
