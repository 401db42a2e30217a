/*
 * Takes a monster from its first appearance through slot dragging and the fight to its death or
 * evolution. Before a fight, a drop on a slot or on another monster changes parents and targets.
 * During it, Update finds a target, closes in and triggers the attack animation; the health loss
 * comes separately through DealDamages, which then has the victim check whether it is dead. A dead
 * monster leaves its side's list before the board judges the outcome.
 */
#include "game/team/Monster.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/board/Map.h"
#include "game/flow/Game.h"
#include "game/screens/Cam.h"
#include "game/screens/Menus.h"
#include "game/team/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "services/ADataManager.h"
#include "services/QVManager.h"
#include "services/SoundManager.h"

namespace Brisela {
namespace {
Platform::Engine& E() { return Platform::Engine::Current(); }
float Pitch() { return Platform::Random::Range(0.8f, 1.2f); }
}  // namespace

void Monster::Awake() {
    QVBehaviour::Awake();
    // Losing makes the next monsters a little tougher; one bonus, however many losses.
    if (!_isEnemy && game() && game()->loseAmount >= 1) hp += 2;
    _dragY = 2;
    // Copied after the loss bonus, so a monster defined with 5 health starts at 7 of 7 and not at
    // 7 of 5.
    maxHp = hp;
}

void Monster::Start() {
    _animator = gameObject()->GetComponentInChildren<Platform::Animator>(true);
    _lookAtConstraint = gameObject()->GetComponent<Platform::LookAtConstraint>();
    if (_isEnemy) return;
    // The flag is kept per kind id, so later copies of a kind already seen get no effects.
    // Player::LoadTeam sets the same flag for the starting team, which is therefore not announced
    // either.
    std::string flag = "Save" + std::to_string(id);
    if (ADataManager::GetBool(flag, false)) return;
    ADataManager::SetBool(flag, true);
    if (MenuGame* menu = game() ? game()->menuGame.get() : nullptr; menu && menu->bDex)
        Platform::Tweens::Scale(menu->bDex->transform(), 1.8f, 0.75f).SetLoops(2, Platform::LoopType::Yoyo);
    Map* board = game() ? game()->map() : nullptr;
    if (fxNew && board) {
        Platform::GameObject* made = E().Instantiate(*fxNew, board->transform());
        made->transform()->SetPosition(transform()->position() + glm::vec3(0, 1, 1));
        made->transform()->SetRotation(fxNew->transform()->rotation());
        Platform::Ref<Platform::GameObject> instance(made);
        InvokeCallback(2, [this, instance] { KillNew(instance); });
    }
}

void Monster::KillNew(Platform::GameObject* newFb) {
    if (newFb) E().Destroy(newFb);
}

void Monster::SetWalking(bool walking) {
    if (_animator) _animator->SetBool("walk", walking);
}

void Monster::Aim(Platform::Transform* at, float weight) {
    if (!_lookAtConstraint) return;
    Platform::ConstraintSource source =
        _lookAtConstraint->sourceCount() > 0 ? _lookAtConstraint->GetSource(0) : Platform::ConstraintSource{};
    source.sourceTransform = at;
    _lookAtConstraint->SetSource(0, source);
    _lookAtConstraint->weight = weight;
    _lookAtConstraint->constraintActive = true;
}

void Monster::Fight() {
    if (targetPointer) targetPointer->SetEnabled(false);
    _isDraggable = false;
    _isFighting = true;
    _lookAtConstraint = gameObject()->GetComponent<Platform::LookAtConstraint>();
    SetWalking(true);
}

void Monster::Stop() {
    _isFighting = false;
    target = nullptr;
    SetWalking(false);
    // The survivor turns partly toward the camera.
    Cam* camera = cam();
    if (camera && camera->qvCamera) Aim(camera->qvCamera->transform(), 0.25f);
}

void Monster::StartPrepPhase() {
    // Must come before SetTarget: Aim returns at once while the constraint is null, as it is until
    // Start has run.
    _lookAtConstraint = gameObject()->GetComponent<Platform::LookAtConstraint>();
    if (targetPointer) targetPointer->SetEnabled(true);
    SetTarget();
    _isDraggable = true;
}

void Monster::OnDrag(const Platform::PointerEventData& data) {
    if (!_isDraggable || !cam() || !cam()->qvCamera) return;
    Platform::Camera* camera = cam()->qvCamera;
    // The pointer has no depth of its own, so the monster's current depth is used to turn the
    // screen point into a world point. Its height is then replaced by _dragY.
    float depth = camera->WorldToScreenPoint(transform()->position()).z;
    glm::vec3 w = camera->ScreenToWorldPoint({data.position.x, data.position.y, depth});
    transform()->SetPosition({w.x, _dragY, w.z});
}

// Looks straight down from the drop point: an empty slot takes the monster, another monster trades
// places with it, otherwise it goes back. Dragging does not change the parent, so local position
// zero is the slot it came from.
void Monster::OnPointerUp(const Platform::PointerEventData&) {
    if (!_isDraggable) return;
    Platform::RaycastHit hit;
    auto* own = gameObject()->GetComponent<Platform::Collider>();
    // The drag may have moved the transform since physics last read it; without this the ray could
    // test old collider positions.
    Platform::Physics::SyncTransforms();
    if (!Platform::Physics::Raycast(transform()->position(), {0, -1, 0}, hit, 100, layerMask,
                                    Platform::QueryTriggerInteraction::Ignore, own)) {
        transform()->SetLocalPosition({0, 0, 0});
        return;
    }
    Platform::GameObject* landed = hit.collider->gameObject();
    Monster* other = landed->GetComponentInParent<Monster>();
    if (!other) {
        // A slot's drop area, named by the slot's index.
        Player* team = player();
        int index = -1;
        // std::stoi throws on a name without leading digits or beyond int, and both end as -1,
        // which the range test rejects. With five slots, "3" gives slot 3, while "Floor" or "7"
        // sends the monster back.
        try {
            index = std::stoi(landed->name());
        } catch (const std::exception&) {
            index = -1;
        }
        if (!team || index < 0 || index >= static_cast<int>(team->places.size()) || !team->places[index]) {
            transform()->SetLocalPosition({0, 0, 0});
            return;
        }
        Platform::Transform* slot = team->places[index];
        if (slot->childCount() == 0) {
            transform()->SetParent(slot, true);
            transform()->SetLocalPosition({0, 0, 0});
            SetTarget();
            return;
        }
        other = slot->gameObject()->GetComponentInChildren<Monster>(true);
        if (!other || other == this) {
            transform()->SetLocalPosition({0, 0, 0});
            return;
        }
    }
    if (other == this) {
        transform()->SetLocalPosition({0, 0, 0});
        return;
    }
    // Both values are read before the swaps overwrite them. If this monster in slot 1 aims at X
    // and the other in slot 2 at Y, the other ends in slot 1 aiming at X and this one in slot 2
    // aiming at Y.
    Platform::Transform* otherParent = other->transform()->parent();
    Monster* otherTarget = other->target;
    other->Swap(transform()->parent(), target);
    Swap(otherParent, otherTarget);
}

// Retargets on each improvement: distances 8, 5 and 6 select the first, then the second, and stop
// there. The comparison is strict, so the earlier candidate wins a tie and one at exactly 100 is
// refused. If no candidate qualifies, the old target stays.
void Monster::SetTarget() {
    _clotherEnemy = kSearchLimit;
    std::vector<Platform::Ref<Monster>> candidates;
    if (_isEnemy) {
        if (Player* team = player()) candidates = team->playerTeam;
    } else if (Map* board = game() ? game()->map() : nullptr) {
        candidates = board->enemies;
    }
    glm::vec3 here = transform()->position();
    for (auto& candidate : candidates) {
        if (!candidate) continue;
        float d = glm::distance(here, candidate->transform()->position());
        if (d < _clotherEnemy) {
            _clotherEnemy = d;
            SetTarget(candidate);
        }
    }
}

// A null target clears the field but leaves the aim and the line as they were. The line keeps the
// two positions of this moment.
void Monster::SetTarget(Monster* newTarget) {
    target = newTarget;
    if (!newTarget) return;
    Aim(newTarget->transform(), _lookAtConstraint ? _lookAtConstraint->weight : 1.0f);
    if (targetPointer) {
        targetPointer->SetPositionCount(2);
        targetPointer->SetPosition(0, transform()->position());
        targetPointer->SetPosition(1, newTarget->transform()->position());
    }
}

void Monster::Update() {
    if (!_isFighting) return;
    if (!target) {
        SetTarget();
        return;
    }
    float d = glm::distance(transform()->position(), target->transform()->position());
    if (d >= range) {
        // The factor 60 turns speed per 1/60 s into speed per second: 0.05 gives 3 units per
        // second, so a frame of 1/30 s covers 0.1.
        transform()->Translate(transform()->forward() * (speed * Platform::Time::deltaTime() * 60.0f));
        return;
    }
    if (!_canAttack) return;
    // Cleared as the attack starts, so the following frames cannot trigger another one until the
    // cooldown callback sets it again.
    _canAttack = false;
    if (_animator) _animator->SetTrigger("attack");
    InvokeCallback(cooldownAttack, [this] { _canAttack = true; });
}

void Monster::DealDamages() {
    Monster* victim = target;
    if (!victim) return;
    // Health may drop below zero: with 3 health and force 2, two hits leave -1, which CheckDead
    // treats like 0.
    victim->hp -= force;
    qvManager()->soundManager->PlayEffect("Punch" + std::to_string(Platform::Random::Range(1, 4)), 1,
                                          Pitch(), "", 0.03f);
    Map* board = game() ? game()->map() : nullptr;
    if (fxHit && board) {
        Platform::GameObject* fx = E().Instantiate(*fxHit, board->transform());
        fx->transform()->SetPosition(victim->transform()->position() + glm::vec3(0, 0.5f, 0));
        fx->transform()->SetRotation(fxHit->transform()->rotation());
    }
    // Last, because it may destroy the victim whose position the effect above needs.
    victim->CheckDead();
}

void Monster::CheckDead() {
    if (hp > 0) return;
    Map* board = game() ? game()->map() : nullptr;
    Platform::Ref<Monster> self(this);
    if (_isEnemy) {
        // Taken off its list first, so CheckWinOrLose judges lists without this monster.
        if (board) std::erase(board->enemies, self);
    } else if (Player* team = player()) {
        std::erase(team->playerTeam, self);
    }
    if (board) board->CheckWinOrLose();
    if (fxDie && board) {
        Platform::GameObject* fx = E().Instantiate(*fxDie, board->transform());
        fx->transform()->SetPosition(transform()->position() + glm::vec3(0, 0.5f, 0));
        fx->transform()->SetRotation(fxDie->transform()->rotation());
    }
    E().Destroy(gameObject());
}

void Monster::Swap(Platform::Transform* t, Monster* newTarget) {
    transform()->SetParent(t, true);
    transform()->SetLocalPosition({0, 0, 0});
    SetTarget(newTarget);
}

// Puts the evolved monster under the same parent in the same pose, then destroys this one, so
// callers must not rely on the old pointer afterwards. Health and target are not carried over.
void Monster::Evoluate() {
    // A kind without an evolution stays as it is (an evolve button on it changes nothing).
    if (!evolution) return;
    Platform::Transform* self = transform();
    Monster* evolved = E().Instantiate(*evolution, self->parent());
    evolved->transform()->SetPosition(self->position());
    evolved->transform()->SetRotation(self->rotation());
    evolved->transform()->SetLocalScale(glm::vec3(0.001f));
    Platform::Tweens::Scale(evolved->transform(), 1.0f, 0.25f).SetEase(Platform::Ease::OutQuart);
    qvManager()->soundManager->PlayEffect("Evolution", 1, Pitch(), "", 0.03f);
    E().Destroy(gameObject());
}

void Monster::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("monsterIcon", monsterIcon);
    f.Field("evolution", evolution);
    f.Field("fxNew", fxNew);
    f.Field("id", id);
    f.Field("monsterType", monsterType);
    f.Field("hp", hp);
    f.Field("maxHp", maxHp);
    f.Field("force", force);
    f.Field("speed", speed);
    f.Field("cooldownAttack", cooldownAttack);
    f.Field("range", range);
    f.Field("fxDie", fxDie);
    f.Field("fxHit", fxHit);
    f.Field("targetPointer", targetPointer);
    f.Field("layerMask", layerMask);
    f.State("target", target);
    f.State("isEnemy", _isEnemy);
    f.State("_canAttack", _canAttack);
    f.State("_isFighting", _isFighting);
    f.State("_clotherEnemy", _clotherEnemy);
    f.Method("Fight", [this] { Fight(); });
    f.Method("StartPrepPhase", [this] { StartPrepPhase(); });
    f.Method("Stop", [this] { Stop(); });
    f.Method("DealDamages", [this] { DealDamages(); });
}

}  // namespace Brisela
