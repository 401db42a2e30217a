/*
 * Shows a monster's health on the bar style that fits its type. Awake finds the monster among the
 * parents, Start picks the bar, adds its step marks and sets its colour, and Update refreshes the
 * fill and the rotation. The marks are counted once, so maxHp has to be set before Start.
 * LookAtPlayer is separate and points a constraint at the team.
 */
#include "game/team/HpBar.h"

#include "game/screens/Cam.h"
#include "game/team/Monster.h"
#include "game/team/Player.h"
#include "platform/anim/LookAtConstraint.h"
#include "platform/core/Engine.h"
#include "services/AdsManager.h"
#include "services/QVManager.h"

namespace Brisela {

void HpBarBar::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("hpBarImage", hpBarImage);
    f.Field("barStepTransform", barStepTransform);
}

void HpBar::Awake() {
    QVBehaviour::Awake();
    // Null when no parent is a monster; SetupHPBar, Start and Update then leave the bar as it is.
    _monster = gameObject()->GetComponentInParent<Monster>();
}

void HpBar::SetupHPBar() {
    if (!_monster) return;
    switch (_monster->monsterType) {
        case Monster::MonsterType::NotEvolved: _barToUse = nonEvolvedBar; break;
        case Monster::MonsterType::Evolved: _barToUse = evolvedBar; break;
        // Any type other than the two above uses the legendary bar.
        default: _barToUse = legendaryBar; break;
    }
    // The comparison with _barToUse switches the chosen style on and the others off in one pass;
    // if the chosen reference is unset, all of them end up hidden.
    for (HpBarBar* bar : {nonEvolvedBar.get(), evolvedBar.get(), legendaryBar.get()})
        if (bar) bar->hpBar()->SetActive(bar == _barToUse.get());
}

void HpBar::Start() {
    SetupHPBar();
    if (!_barToUse || !_monster) return;
    // Rounded down: a maxHp of 50 creates 5 marks and leaves 4 visible, while a maxHp below 10
    // creates none and last stays null.
    int n = _monster->maxHp / HP_STEP;
    Platform::Transform* container = _barToUse->barStepTransform;
    if (step && container) {
        Platform::GameObject* last = nullptr;
        for (int i = 0; i < n; ++i) last = Platform::Engine::Current().Instantiate(*step, container);
        // The last mark would sit on the bar's end: hidden, so n − 1 marks show.
        if (last) last->transform()->SetLocalScale(glm::vec3(0));
    }
    if (_barToUse->hpBarImage)
        _barToUse->hpBarImage->color = _monster->isEnemy() ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1);
}

void HpBar::Update() {
    Pelloway::QVManager* hub = qvManager();
    // The bars stand still while a full-screen ad is visible. A missing hub or ad manager does not
    // stop them.
    if (hub && hub->adsManager && hub->adsManager->IsInterstitialOrRewardedVisible()) return;
    // A negative maxHp skips the whole update, while 0 skips just the fill and still turns the bar
    // to the camera.
    if (!_barToUse || !_monster || _monster->maxHp < 0) return;
    // A maxHp of 0 would divide by zero: such a bar stays as it is.
    if (_monster->maxHp > 0 && _barToUse->hpBarImage)
        _barToUse->hpBarImage->fillAmount =
            static_cast<float>(_monster->hp) / static_cast<float>(_monster->maxHp);
    Cam* camera = cam();
    if (camera && camera->qvCamera) {
        Platform::Transform* bar = _barToUse->hpBar()->transform();
        // Copying the camera's rotation, instead of aiming at its position, keeps the bar parallel
        // to the screen. It is repeated at each update because the monster and the camera can
        // turn.
        bar->SetRotation(camera->qvCamera->transform()->rotation());
    }
}

void HpBar::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("nonEvolvedBar", nonEvolvedBar);
    f.Field("evolvedBar", evolvedBar);
    f.Field("legendaryBar", legendaryBar);
    f.Field("step", step);
    f.State("_barToUse", _barToUse);
}

void LookAtPlayer::Awake() {
    QVBehaviour::Awake();
    _lookAtConstraintHp = gameObject()->GetComponent<Platform::LookAtConstraint>();
}

void LookAtPlayer::Start() {
    Platform::LookAtConstraint* constraint = _lookAtConstraintHp;
    if (!constraint || !player()) return;
    // Starting from the existing first source keeps its other settings, so only the target
    // changes.
    Platform::ConstraintSource source =
        constraint->sourceCount() > 0 ? constraint->GetSource(0) : Platform::ConstraintSource{};
    source.sourceTransform = player()->transform();
    constraint->SetSource(0, source);
}

}  // namespace Brisela
