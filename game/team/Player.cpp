/*
 * Turns tapped tiles into monsters and decides when the tile phase is over. Select finds a slot,
 * and UseThisPlace and Pose fly the tile there; a third equal tile leads to CreateNewMonster,
 * which goes on to Fusion or CheckEnd. The child count of a slot is the shared state: tiles are
 * parented before they fly, so later taps already see them. Reset must run between levels, as
 * CheckEnd schedules the end of the phase once until then.
 */
#include "game/team/Player.h"

#include <algorithm>

#include "game/board/Map.h"
#include "game/board/Mahjong.h"
#include "game/board/SpecialTiles.h"
#include "game/boosters/Bonus.h"
#include "game/boosters/BtnEvolve.h"
#include "game/flow/Game.h"
#include "game/screens/Menus.h"
#include "game/team/Monster.h"
#include "game/team/SwapPlaces.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "services/ADataManager.h"
#include "services/AResourcesManager.h"
#include "services/QVManager.h"
#include "services/SoundManager.h"

namespace Brisela {
namespace {
using Platform::GameObject;
using Platform::Transform;
namespace Tweens = Platform::Tweens;
using Platform::Ease;

constexpr float kStackStep = 0.4f;  // tiles of one slot stack this far apart
constexpr glm::vec3 kUp{0, 1, 0};

Platform::Engine& E() { return Platform::Engine::Current(); }
float Pitch() { return Platform::Random::Range(0.8f, 1.2f); }

int ChildCount(const Transform* slot) { return slot->childCount(); }

// The first tile or monster among the slot's descendants.
template <class T>
T* FirstIn(const Transform* slot) {
    return slot->gameObject()->GetComponentInChildren<T>(true);
}

const Platform::Sprite* IconOf(const Mahjong* tile) {
    return tile && tile->monster ? tile->monster->monsterIcon.get() : nullptr;
}
}  // namespace

void Player::Awake() {
    QVBehaviour::Awake();
    LoadTeam();
    if (placesParents.size() > 0 && placesParents[0]) placesParents[0]->SetActive(true);
    if (placesParents.size() > 1 && placesParents[1]) placesParents[1]->SetActive(false);
}

Mahjong* Player::hintTile() const { return _mahToCTA.get(); }

// ---------------------------------------------------------------------------------------------
// Selection and placement

void Player::Select(Mahjong* mahjong) {
    // In picking mode the tile joins the pick list and goes to no slot. Modes 1 and 2 double as
    // the number of picks needed; mode 3 handles its tile at once below.
    if (specialSelection != 0) {
        mahSpecialSelections.push_back(mahjong);
        Tweens::Scale(mahjong->transform(), 1.35f, 0.25f)
            .SetEase(Ease::OutQuart)
            .OnComplete([self = Platform::Ref<Player>(this)] {
                if (!self) return;
                // A quick second pick can make the first callback see two picks and run the
                // effect; that callback then sets the mode to 0, so the second one does nothing.
                if (self->specialSelection > 0 &&
                    static_cast<int32_t>(self->mahSpecialSelections.size()) == self->specialSelection) {
                    if (self->bonusActivated) self->bonusActivated->EffectAfterSelection();
                    self->specialSelection = 0;
                }
            });
        MenuGame* menu = game()->menuGame;
        auto showIcon = [&](Platform::Image* icon) {
            if (!icon) return;
            icon->sprite = mahjong->monster ? mahjong->monster->monsterIcon.get() : nullptr;
            icon->gameObject()->SetActive(true);
            if (Transform* parent = icon->transform()->parent())
                Tweens::Scale(parent, 0.75f, 0.25f).SetLoops(2, Platform::LoopType::Yoyo);
        };
        if (specialSelection == 1 && menu) {
            showIcon(menu->evolveIcon);
            InvokeCallback(0.75f, [menu = Platform::Ref<MenuGame>(menu)] {
                if (menu) menu->CloseEvolve();
            });
        } else if (specialSelection == 2 && menu) {
            size_t n = mahSpecialSelections.size();
            if (n >= 1 && n <= menu->switchIcon.size()) showIcon(menu->switchIcon[n - 1]);
            if (n == 2)
                InvokeCallback(0.75f, [menu = Platform::Ref<MenuGame>(menu)] {
                    if (menu) menu->CloseSwitch();
                });
        } else if (specialSelection == 3) {
            if (mahjong->tile) mahjong->tile->Selected(mahjong->transform());
            E().Destroy(mahjong->gameObject());
            specialSelection = 0;
        }
        return;
    }

    CoroutineInteractible();
    if (MenuGame* menu = game()->menuGame) menu->CloseBonuses();
    mahjong->isSelected = true;
    // Matching stacks come before empty slots, so equal tiles gather in one place. A count of 1 or
    // 2 leaves room for another; a higher one is a stack already merging. A lone monster also
    // counts 1 but yields no Mahjong here.
    for (size_t i = 0; i < places.size(); ++i) {
        Transform* slot = places[i];
        int count = ChildCount(slot);
        if (count != 1 && count != 2) continue;
        Mahjong* held = FirstIn<Mahjong>(slot);
        if (held && IconOf(held) == IconOf(mahjong)) {
            UseThisPlace(mahjong, slot);
            ActiveSwapTeam(static_cast<int32_t>(i));
            return;
        }
    }
    for (size_t i = 0; i < places.size(); ++i) {
        if (ChildCount(places[i]) != 0) continue;
        UseThisPlace(mahjong, places[i]);
        ActiveSwapTeam(static_cast<int32_t>(i));
        return;
    }
    // No slot takes it: the tile stays on the board and answers taps again, as a player
    // expects of a tile that did not move.
    mahjong->isSelected = false;
}

void Player::StopHint(Mahjong* fallback) {
    Mahjong* target = _mahToCTA ? _mahToCTA.get() : fallback;
    if (target) {
        Tweens::Kill(target->transform(), true);
        // A stopped pulse leaves the tile at its own size, not at the pulse's peak.
        if (target == _mahToCTA.get()) target->transform()->SetLocalScale(glm::vec3(1));
    }
    _mahToCTA = nullptr;
}

// The tile leaves the map's list before it flies, so CheckEnd does not count it as left on the
// board. Completeness is read before Pose adds the tile: two children now mean this one is the
// third.
void Player::UseThisPlace(Mahjong* mahjong, Transform* place) {
    _lastPlay = 0;
    StopHint(mahjong);
    if (mahjong->bSelect) mahjong->bSelect->interactable = false;
    mahjong->SetColliderEnabled(false);
    if (Map* map = game()->map()) std::erase(map->mahjongs, Platform::Ref<Mahjong>(mahjong));
    bool complete = ChildCount(place) == 2;
    Pose(mahjong, place, complete);
}

void Player::Pose(Mahjong* mahjong, Transform* place, bool complete) {
    mahjong->transform()->SetParent(place, true);
    int c = ChildCount(place);
    // The count includes this tile, so the first lands at the slot itself, the second 0.4 above it
    // and the third 0.8 above.
    glm::vec3 end = place->position() + kUp * (kStackStep * static_cast<float>(c - 1));
    Platform::Ref<Player> self(this);
    Platform::Ref<Mahjong> tile(mahjong);
    Platform::Ref<Transform> slot(place);
    Tweens::Jump(mahjong->transform(), end, 2, 1, 0.75f).OnComplete([self, tile, slot, complete] {
        if (!self || !slot) return;
        if (!complete) {
            // If a third tile has joined during this flight, the merge carries on the chain and
            // the end test is left to it.
            if (ChildCount(slot) != 3) self->CheckEnd();
            return;
        }
        for (int i = 0; i < slot->childCount(); ++i) {
            Platform::Ref<Transform> child = slot->GetChild(i);
            Tweens::Scale(child, 0.01f, 0.35f).SetEase(Ease::OutQuad);
            Tweens::Move(child, slot->position(), 0.35f).OnComplete([self, tile, slot, child] {
                if (!self || !slot || !child) return;
                // Three callbacks run but one monster is wanted, so the child at sibling index 2
                // alone creates it. This needs the siblings to keep their indexes until the last
                // callback has run.
                if (child->GetSiblingIndex() == 2 && tile) self->CreateNewMonster(tile, slot);
                E().Destroy(child->gameObject());
            });
        }
    });
}

// Called while the used tiles are still children of the slot; the callers destroy them afterwards.
// Without a monster on the tile nothing is created and no end test follows.
void Player::CreateNewMonster(Mahjong* mahjong, Transform* place) {
    if (!mahjong->monster) return;
    Monster* monster = E().Instantiate(*mahjong->monster, place);
    Transform* t = monster->transform();
    t->SetPosition(place->position());
    t->SetRotation(place->rotation());
    qvManager()->soundManager->PlayEffect(
        monster->IsLegendaryId() ? "SelectPutMonsterLegend" : "SelectPutMonster", 1, Pitch(), "",
        0.03f);
    t->SetLocalScale(glm::vec3(0.01f));
    Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::OutQuad);
    CoroutineInteractible();
    // Fusion calls CheckEnd itself when it finds no partner.
    if (monster->evolution) Fusion(monster);
    else CheckEnd();
}

void Player::Deselect(Mahjong* mahjong) {
    mahjong->isSelected = false;
    UnusePlace(mahjong);
}

void Player::UnusePlace(Mahjong* mahjong) {
    _lastPlay = 0;
    StopHint(mahjong);
    // Back on the list before the flight, so the tile counts as left on the board at once, though
    // its collider waits for the landing.
    if (Map* map = game()->map()) map->mahjongs.push_back(mahjong);
    UnPose(mahjong);
}

void Player::UnPose(Mahjong* mahjong) {
    mahjong->transform()->SetParent(mahjong->startParent, true);
    Platform::Ref<Player> self(this);
    Platform::Ref<Mahjong> tile(mahjong);
    Tweens::Jump(mahjong->transform(), mahjong->startPos, 2, 1, 0.75f).OnComplete([self, tile] {
        if (tile) tile->SetColliderEnabled(true);
        if (self) self->CheckEnd();
    });
}

// Counts seconds without a play while a hint exists. Past 4, the hint tile's running tweens are
// killed so that they do not compete with the new pulse. The counter restarts too, so the pulse is
// renewed after another 4 seconds.
void Player::Update() {
    if (_lastPlay > 4 && _mahToCTA) {
        _lastPlay = 0;
        Tweens::Kill(_mahToCTA->transform(), true);
        Tweens::Scale(_mahToCTA->transform(), 1.15f, 0.4f).SetLoops(-1, Platform::LoopType::Yoyo);
        return;
    }
    if (_mahToCTA) _lastPlay += Platform::Time::deltaTime();
    else _lastPlay = 0;
}

// With locks started at 0 s and 0.6 s, the first wakes at 1 s holding generation 1 against a
// current 2 and leaves the buttons alone; the second frees them at 1.6 s.
Platform::Routine Player::WaitForSpawn(uint64_t generation) {
    auto setAll = [this](bool interactable) {
        for (auto& swap : swapPlaces)
            if (swap && swap->bSwap) swap->bSwap->interactable = interactable;
    };
    setAll(false);
    co_await Platform::WaitForSeconds{1};
    // A newer lock has started since: it decides when the buttons come back.
    if (generation == _spawnLock) setAll(true);
}

void Player::CoroutineInteractible() {
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(WaitForSpawn(++_spawnLock));
}

// ---------------------------------------------------------------------------------------------
// Merges and the end of the phase

void Player::Fusion(Monster* mon) {
    // The partner must be alone in its slot, so a slot whose tiles are still merging is passed
    // over. The newcomer moves onto the partner, which evolves where it stands.
    Transform* partnerSlot = nullptr;
    Monster* partner = nullptr;
    for (auto& slot : places) {
        if (!slot || ChildCount(slot) != 1) continue;
        Monster* m = FirstIn<Monster>(slot);
        if (m && m != mon && m->monsterIcon == mon->monsterIcon) {
            partnerSlot = slot;
            partner = m;
            break;
        }
    }
    if (!partner) {
        CheckEnd();
        return;
    }
    // Done before the animation: the partner's slot now counts 2, which keeps another Fusion from
    // choosing it, and the old slot is released.
    mon->transform()->SetParent(partnerSlot, true);
    Platform::Ref<Player> self(this);
    Platform::Ref<Monster> moving(mon), staying(partner);
    Tweens::Scale(mon->transform(), glm::vec3(1, 0.9f, 1), 0.15f).OnComplete([self, moving, staying] {
        if (!self || !moving) return;
        self->CoroutineInteractible();
        glm::vec3 to = staying ? staying->transform()->position() : moving->transform()->position();
        Tweens::Jump(moving->transform(), to, 1.25f, 1, 0.5f).OnComplete([moving, staying] {
            if (staying) staying->Evoluate();
            if (moving) E().Destroy(moving->gameObject());
        });
    });
}

// Returns early while play can go on: at the first empty slot while tiles remain, or at the first
// unfinished stack with a match on the board, which becomes the hint. With tiles left and slot 0
// empty, no later slot is looked at.
void Player::CheckEnd() {
    Map* board = game()->map();
    // An empty slot keeps the phase going only while a tile can still come to it: a board left
    // without ordinary tiles would otherwise wait for ever.
    bool tilesLeft = board && std::any_of(board->mahjongs.begin(), board->mahjongs.end(),
                                          [](const Platform::Ref<Mahjong>& t) { return t != nullptr; });
    for (auto& slot : places) {
        if (!slot) continue;
        int count = ChildCount(slot);
        if (count == 0) {
            if (tilesLeft) return;
            continue;
        }
        // Three or more children mean a stack that is merging, which counts as filled.
        if (count <= 2) {
            Transform* first = slot->GetChild(0);
            if (first->gameObject()->GetComponent<Monster>()) continue;
            auto* held = first->gameObject()->GetComponent<Mahjong>();
            Map* map = game()->map();
            if (!held || !held->spriteRenderer || !map) continue;
            if (Mahjong* match = map->FoundTypeMonsterInMap(held->spriteRenderer->sprite)) {
                _mahToCTA = match;
                return;
            }
        }
    }
    // One end per level: a second test passing before the first delay is over changes nothing.
    if (_phaseEndScheduled) return;
    _phaseEndScheduled = true;
    InvokeCallback(1.75f, [this] {
        if (Map* map = game()->map()) map->EndMahjongPhase();
    });
}

void Player::StartFight() {
    qvManager()->soundManager->PlayEffect("Battle", 1, "", 0.03f);
    for (Monster* m : gameObject()->GetComponentsInChildren<Monster>(true)) {
        Platform::Ref<Monster> ref(m);
        // The search keeps a monster from being listed twice. Enemies take their targets from this
        // list, so it must be filled before they can find one.
        if (std::find(playerTeam.begin(), playerTeam.end(), ref) == playerTeam.end())
            playerTeam.push_back(ref);
        m->Fight();
    }
}

// Hides the evolve buttons first, even for an invalid slot. A monster evolves directly; one or two
// tiles become their monster without the missing ones.
void Player::ForceEvolve(int32_t id) {
    ActiveEvolve(true);
    if (id < 0 || id >= static_cast<int32_t>(places.size()) || !places[id]) return;
    Transform* slot = places[id];
    if (Monster* m = FirstIn<Monster>(slot)) {
        if (!m->evolution) return;  // nothing to evolve into: leave it as it is
        m->Evoluate();
        CheckEnd();
        return;
    }
    Mahjong* tile = FirstIn<Mahjong>(slot);
    if (!tile) return;
    CreateNewMonster(tile, slot);
    for (int i = 0; i < slot->childCount(); ++i) {
        GameObject* child = slot->GetChild(i)->gameObject();
        // The new monster may be a child of the same slot by now, so the type test spares it and
        // removes the tiles.
        if (!child->GetComponent<Monster>()) E().Destroy(child);
    }
}

// A button shows for a slot that holds tiles or a NotEvolved monster; empty slots and Evolved or
// Legendary monsters get none. Passing true hides the buttons whatever the slots hold.
void Player::ActiveEvolve(bool forceDisable) {
    for (size_t i = 0; i < btnEvolves.size() && i < places.size(); ++i) {
        if (!btnEvolves[i] || !places[i]) continue;
        Transform* slot = places[i];
        Monster* m = FirstIn<Monster>(slot);
        bool show = !forceDisable && ChildCount(slot) > 0 &&
                    (!m || m->monsterType == Monster::MonsterType::NotEvolved);
        btnEvolves[i]->gameObject()->SetActive(show);
    }
}

// Numbers start at 1 here while Select passes a slot index from 0, so slot 3 shows swapPlaces[2]
// and slot 0 shows nothing. The new lock also covers the button just shown.
void Player::ActiveSwapTeam(int32_t num) {
    if (num < 1 || num > static_cast<int32_t>(swapPlaces.size())) return;
    if (swapPlaces[num - 1]) swapPlaces[num - 1]->gameObject()->SetActive(true);
    CoroutineInteractible();
}

void Player::DeactiveSwapTeam(int32_t num) {
    if (num < 1 || num > static_cast<int32_t>(swapPlaces.size())) return;
    if (swapPlaces[num - 1]) swapPlaces[num - 1]->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Persistence and reset

void Player::LoadTeam() {
    if (ADataManager::GetBool(FIRST_TEAM_SET, false)) {
        for (size_t i = 0; i < team.size(); ++i) {
            // The number in the key is the position in the team, the one in the path the saved id:
            // with 12 stored under "Monster0", the first member loads from "Monsters/Monster12".
            int id = ADataManager::GetInt("Monster" + std::to_string(i), 0);
            team[i] = AResourcesManager::Load<Monster>("Monsters/Monster" + std::to_string(id));
        }
        return;
    }
    ADataManager::SetBool(FIRST_TEAM_SET, true);
    // Marks the starting kinds as seen, so Monster::Start does not announce them as new.
    for (auto& member : team)
        if (member) ADataManager::SetBool("Save" + std::to_string(member->id), true);
    SaveTeam();
}

// An empty position is stored as id 0, the same value LoadTeam reads for a missing key.
void Player::SaveTeam() {
    for (size_t i = 0; i < team.size(); ++i)
        ADataManager::SetInt("Monster" + std::to_string(i), team[i] ? team[i]->id : 0);
}

void Player::Reset() {
    for (auto& slot : places) {
        if (!slot) continue;
        for (int i = 0; i < slot->childCount(); ++i) E().Destroy(slot->GetChild(i)->gameObject());
    }
    mahSpecialSelections.clear();
    specialSelection = 0;
    playerTeam.clear();
    _mahToCTA = nullptr;
    _lastPlay = 0;
    // Without this, CheckEnd could not schedule the end of the next level's tile phase.
    _phaseEndScheduled = false;
}

void Player::ResetAll() {
    for (auto& swap : swapPlaces)
        if (swap) swap->gameObject()->SetActive(false);
    for (auto& button : btnEvolves)
        if (button) button->gameObject()->SetActive(false);
}

void Player::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("team", team);
    f.Field("placesParents", placesParents);
    f.Field("places", places);
    f.Field("placesNew", placesNew);
    f.Field("swapPlaces", swapPlaces);
    f.Field("swapPlacesNew", swapPlacesNew);
    f.Field("btnEvolves", btnEvolves);
    f.Field("legendaryMonster", legendaryMonster);
    f.State("playerTeam", playerTeam);
    f.State("mahSpecialSelections", mahSpecialSelections);
    f.State("specialSelection", specialSelection);
    f.State("_lastPlay", _lastPlay);
    f.State("_mahToCTA", _mahToCTA);
    f.Method("Reset", [this] { Reset(); });
    f.Method("ResetAll", [this] { ResetAll(); });
    f.Method("CheckEnd", [this] { CheckEnd(); });
    f.Method("StartFight", [this] { StartFight(); });
}

}  // namespace Brisela
