// One monster: the definition of a kind (a template under "Monsters/") and the live monster in a
// team slot or in the board's enemy row. Kinds are compared by their icon sprite. In the fight a
// monster chases the nearest monster of the other side, attacks it on its cooldown and deals its
// damage at the hit event of its attack animation.
#pragma once

#include <cstdint>

#include "game/flow/QVBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/anim/LineRenderer.h"
#include "platform/anim/LookAtConstraint.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerEvents.h"

namespace Brisela {

class Monster : public QVBehaviour, public Platform::PointerHandler {
    MT_TYPE(Monster, QVBehaviour)

public:
    enum class MonsterType : int32_t { NotEvolved = 0, Evolved = 1, Legendary = 2 };
    enum class MonsterElement : int32_t { Grass = 0, Fire = 1, Water = 2, Dark = 3, Light = 4, Ultime = 5 };

    // Candidates this far away or more are never chosen as targets.
    static constexpr float kSearchLimit = 100;

    Platform::Ref<Platform::Sprite> monsterIcon;
    Platform::Ref<Monster> evolution;
    Platform::Ref<Platform::GameObject> fxNew;
    int32_t id = 0;
    MonsterType monsterType = MonsterType::NotEvolved;
    int32_t hp = 1;
    int32_t maxHp = 1;
    int32_t force = 1;
    float speed = 0.05f;        // world units per 1/60 s of game time
    float cooldownAttack = 1;   // seconds
    float range = 1;            // world units
    Platform::Ref<Platform::GameObject> fxDie;
    Platform::Ref<Platform::GameObject> fxHit;
    Platform::Ref<Monster> target;
    Platform::Ref<Platform::LineRenderer> targetPointer;
    uint32_t layerMask = ~0u;

    bool isEnemy() const { return _isEnemy; }
    void set_isEnemy(bool value) { _isEnemy = value; }
    bool canAttack() const { return _canAttack; }
    void set_canAttack(bool value) { _canAttack = value; }
    bool isFighting() const { return _isFighting; }
    bool IsLegendaryId() const { return id == 56 || id == 57 || id == 58 || id == 97; }

    void Fight();
    void Stop();
    // Makes the monster draggable between slots before a fight, showing its target pointer.
    void StartPrepPhase();
    bool isDraggable() const { return _isDraggable; }
    // Chooses the nearest monster of the other side closer than kSearchLimit.
    void SetTarget();
    void SetTarget(Monster* newTarget);
    // The hit of the attack animation: removes `force` from the target's health.
    void DealDamages();
    int ComputeDamage() const { return force; }
    void CheckDead();
    void AttackCooldown() { _canAttack = true; }
    void KillNew(Platform::GameObject* newFb);
    void Swap(Platform::Transform* t, Monster* newTarget);
    // Replaces this monster by an instance of its evolution in the same slot.
    void Evoluate();

    // Dragging: the monster follows the pointer at _dragY; the drop picks a slot or a monster.
    void OnDrag(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    void SetWalking(bool walking);
    void Aim(Platform::Transform* at, float weight);

    bool _isEnemy = false;
    bool _canAttack = true;
    bool _isFighting = false;
    bool _isDraggable = false;
    float _clotherEnemy = kSearchLimit;
    float _dragY = 2;
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::LookAtConstraint> _lookAtConstraint;
};

}  // namespace Brisela
