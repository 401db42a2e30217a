/*
 * Picks one tile for the current board and taps it on the screen. Choose only reads the game
 * state, and TapOnce only queues the tap, so the caller must run a frame before the board can
 * react.
 */
#include "app/TapBot.h"

#include "game/board/Mahjong.h"
#include "game/board/Map.h"
#include "game/flow/Game.h"
#include "game/team/Monster.h"
#include "game/team/Player.h"
#include "platform/ui/EventSystem.h"

namespace Brisela::App {
namespace {
bool Tappable(const Mahjong* t) {
    return t && !t->isLock && !t->isSelected && t->gameObject()->activeInHierarchy() && t->bSelect &&
           t->bSelect->interactable;
}
}  // namespace

Mahjong* TapBot::Choose() {
    Game* game = QVBehaviour::GAME.get();
    Player* team = QVBehaviour::PLAYER.get();
    Map* map = game ? game->map() : nullptr;
    if (!map || !team || game->state() != Game::States::Playing) return nullptr;
    for (auto& slot : team->places) {
        // Only slots holding one or two tiles are worth completing; an empty slot gives no sprite
        // to match.
        if (!slot || slot->childCount() == 0 || slot->childCount() > 2) continue;
        auto* held = slot->GetChild(0)->gameObject()->GetComponent<Mahjong>();
        if (!held || !held->spriteRenderer) continue;
        // The sprite is the key for a match. If the tile found cannot be tapped, the next slot is
        // tried.
        if (Mahjong* match = map->FoundTypeMonsterInMap(held->spriteRenderer->sprite))
            if (Tappable(match)) return match;
    }
    for (auto& t : map->mahjongs)
        if (Tappable(t)) return t;
    for (auto& t : map->mahjongSpecials)
        if (Tappable(t)) return t;
    return nullptr;
}

bool TapBot::TapOnce() {
    Mahjong* tile = Choose();
    if (!tile) return false;
    auto point = Platform::EventSystem::ScreenPointOf(tile->bSelect->gameObject());
    // A tile without a screen point counts as no tap, which also ends a "bot" step early.
    if (!point) return false;
    Platform::EventSystem::Current().Tap(*point);
    return true;
}

}  // namespace Brisela::App
