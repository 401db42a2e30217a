// The four full-screen menus, one per session state: home, in game, win and lose. The session
// shows and hides them; their buttons drive the session.
#pragma once

#include <vector>

#include "game/flow/QVBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "services/screens/QVRatePopup.h"

namespace Brisela {

class Bonus;

class AMenu : public QVBehaviour {
    MT_TYPE(AMenu, QVBehaviour)

public:
    // Activation runs the menu's own activation steps at once.
    virtual void Display();
    virtual void Hide();

protected:
    AMenu() = default;
    // Shows the dex panel and this close button when the panel is hidden, hides them otherwise.
    void ToggleDex(Platform::Button* closeDex);
    void HideDex(Platform::Button* closeDex);
};

class MenuHome : public AMenu {
    MT_TYPE(MenuHome, AMenu)

public:
    Platform::Ref<Platform::Button> bPlay, bSetting, bDex, bCloseDex;
    Platform::Ref<Pelloway::QVRatePopup> ratePopup;
    Platform::Ref<Bonus> bonusToGive;

    void Start() override;
    void OnEnable() override;
    void Reflect(Platform::FieldList& fields) override;
};

class MenuGame : public AMenu {
    MT_TYPE(MenuGame, AMenu)

public:
    Platform::Ref<Platform::Button> bBack, bReload, bSkip, bDex, bCloseDex;
    Platform::Ref<Platform::GameObject> bannerBonuses, bannerSwitch, bannerEvolve, popupLegendary;
    std::vector<Platform::Ref<Platform::Image>> switchIcon;
    Platform::Ref<Platform::Image> evolveIcon;
    Platform::Ref<Platform::Text> tLevel;  // shows the level being played

    void Display() override;
    void CloseSwitch();
    void CloseEvolve();
    void CloseBonuses();

    void Start() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    // Back and reload: hide the team's buttons and drop its pending delayed actions first.
    void LeaveLevel();
};

class MenuWin : public AMenu {
    MT_TYPE(MenuWin, AMenu)

public:
    Platform::Ref<Platform::Button> bNext;
    Platform::Ref<Platform::GameObject> newMonsterIcon, newMonsterIconShadow, unlocked;

    void Start() override;
    void OnEnable() override;
    void Reflect(Platform::FieldList& fields) override;
};

class MenuLose : public AMenu {
    MT_TYPE(MenuLose, AMenu)

public:
    Platform::Ref<Platform::Button> bRetry;

    void Start() override;
    void OnEnable() override;
    void Reflect(Platform::FieldList& fields) override;
};

// The press-and-hold control of the in-game screen: hides the board's tiles while held.
class ToolTip : public QVBehaviour, public Platform::PointerHandler {
    MT_TYPE(ToolTip, QVBehaviour)

public:
    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;
    void OnDisable() override;
};

}  // namespace Brisela
