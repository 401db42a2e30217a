/*
 * Wires the menu buttons to the session and keeps the panels around them in step. The session
 * calls Display, which activates a menu and so runs its OnEnable; button listeners, added once in
 * Start, then call set_state or Win, and that leads to the next menu. The dex panel is shared
 * through Game, but the home and in-game menus each have a close button for it, so code that hides
 * the panel also hides the matching button. ToolTip works on the board alone.
 */
#include "game/screens/Menus.h"

#include "game/board/Map.h"
#include "game/boosters/Bonus.h"
#include "game/flow/DataManager.h"
#include "game/flow/Game.h"
#include "game/team/Player.h"
#include "services/AdsManager.h"
#include "services/QVManager.h"
#include "services/SettingManager.h"

namespace Brisela {
namespace {
// An unset reference is skipped, so callers can pass optional objects without checking them.
void SetShown(Platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
Platform::GameObject* ObjectOf(Platform::Button* button) {
    return button ? button->gameObject() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// AMenu

void AMenu::Display() { gameObject()->SetActive(true); }
void AMenu::Hide() { gameObject()->SetActive(false); }

// The panel and the button each flip their own active flag, so they stay matched only if they
// start alike. HideDex brings both to the hidden state.
void AMenu::ToggleDex(Platform::Button* closeDex) {
    Platform::GameObject* dex = game()->menuDex;
    if (dex) dex->SetActive(!dex->activeSelf());
    if (Platform::GameObject* close = ObjectOf(closeDex)) close->SetActive(!close->activeSelf());
}

void AMenu::HideDex(Platform::Button* closeDex) {
    SetShown(game()->menuDex, false);
    SetShown(ObjectOf(closeDex), false);
}

// ---------------------------------------------------------------------------------------------
// MenuHome

void MenuHome::Start() {
    // Listeners are added in Start and not in OnEnable, which runs at each display and would stack
    // a further copy every time.
    if (bPlay) bPlay->onClick.AddListener([this] { game()->set_state(Game::States::Playing); });
    if (bSetting)
        bSetting->onClick.AddListener([this] {
            if (auto* settings = qvManager()->settingManager.get()) settings->Show();
        });
    if (ratePopup)
        ratePopup->onComplete.AddListener([this](bool rated) {
            if (rated && bonusToGive) bonusToGive->AddBonuses(3);
        });
    if (bDex) bDex->onClick.AddListener([this] { ToggleDex(bCloseDex); });
    if (bCloseDex) bCloseDex->onClick.AddListener([this] { HideDex(bCloseDex); });
}

void MenuHome::OnEnable() {
    player()->Reset();
    HideDex(bCloseDex);
    // The popup itself decides whether it really shows.
    if (dataManager()->GetLevel() >= 6 && ratePopup) ratePopup->Show(-1);
}

void MenuHome::Reflect(Platform::FieldList& f) {
    AMenu::Reflect(f);
    f.Field("bPlay", bPlay);
    f.Field("bSetting", bSetting);
    f.Field("bDex", bDex);
    f.Field("bCloseDex", bCloseDex);
    f.Field("ratePopup", ratePopup);
    f.Field("bonusToGive", bonusToGive);
}

// ---------------------------------------------------------------------------------------------
// MenuGame

void MenuGame::Display() {
    AMenu::Display();
    if (tLevel) tLevel->text = "Level " + std::to_string(dataManager()->GetLevel());
    // The bonus banner stays hidden up to level 3 and appears from level 4.
    SetShown(bannerBonuses, dataManager()->GetLevel() > 3);
    SetShown(popupLegendary, false);
    // The panel may have been left open on the home screen, so it is closed here together with the
    // close buttons of both menus.
    SetShown(game()->menuDex, false);
    if (Game* g = game(); g->menuHome) SetShown(ObjectOf(g->menuHome->bCloseDex), false);
    SetShown(ObjectOf(bCloseDex), false);
}

void MenuGame::CloseSwitch() { SetShown(bannerSwitch, false); }
void MenuGame::CloseEvolve() { SetShown(bannerEvolve, false); }
void MenuGame::CloseBonuses() {
    SetShown(bannerBonuses, false);
    SetShown(popupLegendary, false);
}

// Stopping the team's routines keeps a delayed action of the abandoned attempt from firing on the
// next board.
void MenuGame::LeaveLevel() {
    player()->ResetAll();
    player()->StopAllRoutines();
}

void MenuGame::Start() {
    if (bBack)
        bBack->onClick.AddListener([this] {
            // Has to come before the change of state, because entering Home already builds the new
            // board.
            LeaveLevel();
            game()->set_state(Game::States::Home);
            CloseSwitch();
            CloseEvolve();
        });
    if (bReload)
        bReload->onClick.AddListener([this] {
            LeaveLevel();
            // The detour through Home is what restarts the level: set_state ignores Playing while
            // already playing, and only entering Home rebuilds the board. The level and mapLast
            // are unchanged, so the same map comes back.
            game()->set_state(Game::States::Home);
            game()->set_state(Game::States::Playing);
            CloseSwitch();
            CloseEvolve();
        });
    if (bSkip)
        bSkip->onClick.AddListener([this] {
            auto* ads = qvManager()->adsManager.get();
            if (!ads) return;
            // The result arrives later, when this menu may be gone. The callback therefore holds a
            // Ref, which then reads as empty, instead of a plain this.
            ads->ShowRewarded([menu = Platform::Ref<MenuGame>(this)](bool watched) {
                if (!watched || !menu) return;
                // Win acts only while the session is playing, so a reward that arrives after the
                // player has left the level does not count as a win.
                menu->game()->Win();
                menu->CloseBonuses();
            });
        });
    if (bDex) bDex->onClick.AddListener([this] { ToggleDex(bCloseDex); });
    if (bCloseDex) bCloseDex->onClick.AddListener([this] { HideDex(bCloseDex); });
}

void MenuGame::Reflect(Platform::FieldList& f) {
    AMenu::Reflect(f);
    f.Field("bBack", bBack);
    f.Field("bReload", bReload);
    f.Field("bSkip", bSkip);
    f.Field("bDex", bDex);
    f.Field("bCloseDex", bCloseDex);
    f.Field("bannerBonuses", bannerBonuses);
    f.Field("bannerSwitch", bannerSwitch);
    f.Field("bannerEvolve", bannerEvolve);
    f.Field("popupLegendary", popupLegendary);
    f.Field("switchIcon", switchIcon);
    f.Field("evolveIcon", evolveIcon);
    f.Field("tLevel", tLevel);
}

// ---------------------------------------------------------------------------------------------
// MenuWin and MenuLose

namespace {
// A level can end while the dex is open, so both end screens close the panel and the in-game
// menu's button for it as they appear.
void HideDexFromEndScreen(Game* game) {
    SetShown(game->menuDex, false);
    if (game->menuGame) SetShown(ObjectOf(game->menuGame->bCloseDex), false);
}
}  // namespace

void MenuWin::Start() {
    SetShown(newMonsterIcon, false);
    SetShown(newMonsterIconShadow, false);
    SetShown(unlocked, false);
    // The win has already raised the level and cleared mapLast, so entering Home builds the next
    // level's board.
    if (bNext) bNext->onClick.AddListener([this] { game()->set_state(Game::States::Home); });
}

void MenuWin::OnEnable() { HideDexFromEndScreen(game()); }

void MenuWin::Reflect(Platform::FieldList& f) {
    AMenu::Reflect(f);
    f.Field("bNext", bNext);
    f.Field("newMonsterIcon", newMonsterIcon);
    f.Field("newMonsterIconShadow", newMonsterIconShadow);
    f.Field("unlocked", unlocked);
}

void MenuLose::Start() {
    // A loss leaves the level and mapLast as they were, so Home rebuilds the same map, and the
    // player starts it from the home menu.
    if (bRetry) bRetry->onClick.AddListener([this] { game()->set_state(Game::States::Home); });
}

void MenuLose::OnEnable() { HideDexFromEndScreen(game()); }

void MenuLose::Reflect(Platform::FieldList& f) {
    AMenu::Reflect(f);
    f.Field("bRetry", bRetry);
}

// ---------------------------------------------------------------------------------------------
// ToolTip

void ToolTip::OnPointerDown(const Platform::PointerEventData&) {
    // There may be no board to act on, for instance after Reset found no map template.
    if (Map* map = game() ? game()->map() : nullptr) map->ShowMahjong(false);
}

void ToolTip::OnPointerUp(const Platform::PointerEventData&) {
    if (Map* map = game() ? game()->map() : nullptr) map->ShowMahjong(true);
}

void ToolTip::OnDisable() {
    // If the control is disabled while held, the release may not reach it; showing the tiles here
    // keeps them from staying hidden.
    if (Map* map = game() ? game()->map() : nullptr) map->ShowMahjong(true);
}

}  // namespace Brisela
