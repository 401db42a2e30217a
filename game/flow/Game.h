// The session state machine: home, playing, win and lose. Every change of state goes through
// one setter that fires onStateChange and then runs the new state's side effects in order.
// Owns the board of the level being played and the four menus.
#pragma once

#include <cstdint>

#include "game/flow/QVBehaviour.h"
#include "platform/core/Event.h"

namespace Brisela {

class Map;
class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;

class Game : public QVBehaviour {
    MT_TYPE(Game, QVBehaviour)

public:
    enum class States : int32_t { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

    Platform::Event<States> onStateChange;
    Platform::Ref<MenuHome> menuHome;
    Platform::Ref<MenuGame> menuGame;
    Platform::Ref<MenuLose> menuLose;
    Platform::Ref<MenuWin> menuWin;
    Platform::Ref<Platform::GameObject> menuDex;
    int32_t loseAmount = 0;

    States state() const { return _state; }
    void set_state(States value);
    Map* map() const;

    // Act on the registered session, only while it is playing.
    void Win();
    void Lose();
    // Replaces the board by a fresh copy of the current level's map.
    void Reset();
    void HideAllMenus();

    void Start() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    States _state = States::None;
    Platform::Ref<Map> _map;
};

}  // namespace Brisela
