/*
 * Runs a play session as a chain of states: Start enters Home, menu buttons and the end of a level
 * move it on, and set_state does the work of the state entered. The board is built on entering
 * Home, through Reset, so Playing just reports the start and swaps menus. A loss keeps mapLast and
 * the stored level, while a win clears the first and raises the second; that decides which map the
 * next Reset builds.
 */
#include "game/flow/Game.h"

#include "game/board/Map.h"
#include "game/flow/DataManager.h"
#include "game/flow/ResourcesManager.h"
#include "game/screens/Menus.h"
#include "game/team/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/QVManager.h"
#include "services/SoundManager.h"

namespace Brisela {

Map* Game::map() const { return _map.get(); }

void Game::Start() { GAME->set_state(States::Home); }

void Game::set_state(States value) {
    // Setting the current state again does nothing, so replaying a level has to pass through
    // another state first.
    if (value == _state) return;
    // Stored before the event fires, so listeners that read state() see the new value, although
    // the side effects below have not run yet.
    _state = value;
    onStateChange.Invoke(value);
    switch (value) {
        case States::Home:
            HideAllMenus();
            // Display activates the home menu, whose OnEnable resets the team before Reset
            // replaces the board.
            menuHome->Display();
            Reset();
            break;
        case States::Playing:
            qvManager()->OnGameStarted(dataManager()->GetLevel());
            HideAllMenus();
            menuGame->Display();
            break;
        case States::Lose:
            player()->ResetAll();
            qvManager()->soundManager->PlayEffect("Lose", 1, "", 0.03f);
            // Counts the losses since the last win, which sets it back to 0.
            ++loseAmount;
            qvManager()->OnGameFinished(false);
            HideAllMenus();
            menuLose->Display();
            break;
        case States::Win:
            player()->ResetAll();
            qvManager()->soundManager->PlayEffect("Win", 1, "", 0.03f);
            // GetMap keeps returning mapLast while it is set; once cleared, the next Reset picks a
            // map for the raised level.
            resourcesManager()->mapLast = nullptr;
            loseAmount = 0;
            qvManager()->OnGameFinished(true);
            // Comes after OnGameFinished, so during that call the stored level is still the one
            // just won.
            dataManager()->NextLevel();
            HideAllMenus();
            menuWin->Display();
            break;
        case States::None: break;
    }
}

void Game::Win() {
    if (GAME->_state == States::Playing) GAME->set_state(States::Win);
}

void Game::Lose() {
    if (GAME->_state == States::Playing) GAME->set_state(States::Lose);
}

void Game::Reset() {
    Platform::Engine& engine = Platform::Engine::Current();
    if (_map) engine.Destroy(_map->gameObject());
    Map* mapTemplate = resourcesManager()->GetMap();
    if (!mapTemplate) {
        Platform::LogError("no map template for level " + std::to_string(dataManager()->GetLevel()),
                           this);
        // The old board is already destroyed here, so the session goes on without one and map()
        // returns null.
        _map = nullptr;
        return;
    }
    _map = engine.Instantiate(*mapTemplate, transform());
}

// Needs all four menus to be set. The dex panel is not among them; the menus hide it themselves.
void Game::HideAllMenus() {
    menuHome->Hide();
    menuGame->Hide();
    menuLose->Hide();
    menuWin->Hide();
}

void Game::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("menuHome", menuHome);
    f.Field("menuGame", menuGame);
    f.Field("menuLose", menuLose);
    f.Field("menuWin", menuWin);
    f.Field("menuDex", menuDex);
    f.State("loseAmount", loseAmount);
    f.State("_state", _state);
    f.State("map", _map);
    f.Method("Win", [this] { Win(); });
    f.Method("Lose", [this] { Lose(); });
    f.Method("Reset", [this] { Reset(); });
}

}  // namespace Brisela
