// A monster's health bar: one of three styles by grade, divided into steps of HP_STEP health,
// red for enemies and green for the player's monsters, always facing the camera.
#pragma once

#include <cstdint>

#include "game/flow/QVBehaviour.h"
#include "platform/anim/LookAtConstraint.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace Brisela {

class Monster;

// One bar style: its fill image and the container of its step marks (on the bar's object).
class HpBarBar : public QVBehaviour {
    MT_TYPE(HpBarBar, QVBehaviour)

public:
    Platform::Ref<Platform::Image> hpBarImage;
    Platform::Ref<Platform::Transform> barStepTransform;

    Platform::GameObject* hpBar() const { return gameObject(); }
    void Reflect(Platform::FieldList& fields) override;
};

class HpBar : public QVBehaviour {
    MT_TYPE(HpBar, QVBehaviour)

public:
    static constexpr int32_t HP_STEP = 10;

    Platform::Ref<HpBarBar> nonEvolvedBar;
    Platform::Ref<HpBarBar> evolvedBar;
    Platform::Ref<HpBarBar> legendaryBar;
    Platform::Ref<Platform::GameObject> step;

    // Shows the bar of the monster's grade and hides the other two.
    void SetupHPBar();
    HpBarBar* barToUse() const { return _barToUse.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    Platform::Ref<Monster> _monster;
    Platform::Ref<HpBarBar> _barToUse;
};

// Aims the look-at constraint on its object at the player's team.
class LookAtPlayer : public QVBehaviour {
    MT_TYPE(LookAtPlayer, QVBehaviour)

public:
    void Awake() override;
    void Start() override;

private:
    Platform::Ref<Platform::LookAtConstraint> _lookAtConstraintHp;
};

}  // namespace Brisela
