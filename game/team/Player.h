// The player's team: the slots that tapped tiles fly into, the stacking of three tiles into a
// monster, merges into evolutions, the end-of-phase test with its hint tile, the picking mode of
// boosters and special tiles, the persisted starting team and the reset between levels.
#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/QVBehaviour.h"
#include "platform/core/Transform.h"

namespace Brisela {

class Bonus;
class BtnEvolve;
class Mahjong;
class Monster;
class SwapPlaces;

class Player : public QVBehaviour {
    MT_TYPE(Player, QVBehaviour)

public:
    static inline const std::string FIRST_TEAM_SET = "FirstTeamSet";

    std::vector<Platform::Ref<Monster>> team;
    std::vector<Platform::Ref<Platform::GameObject>> placesParents;
    std::vector<Platform::Ref<Platform::Transform>> places;
    std::vector<Platform::Ref<Platform::Transform>> placesNew;
    std::vector<Platform::Ref<Monster>> playerTeam;
    std::vector<Platform::Ref<Mahjong>> mahSpecialSelections;
    std::vector<Platform::Ref<SwapPlaces>> swapPlaces;
    std::vector<Platform::Ref<SwapPlaces>> swapPlacesNew;
    std::vector<Platform::Ref<BtnEvolve>> btnEvolves;
    Platform::Ref<Monster> legendaryMonster;
    int32_t specialSelection = 0;  // 0 play, 1 Evolve pick, 2 Switch picks, 3 special tile
    Platform::Ref<Bonus> bonusActivated;

    const std::vector<Platform::Ref<Platform::Transform>>& Places() const { return places; }

    // Tile selection and placement.
    void Select(Mahjong* mahjong);
    void Deselect(Mahjong* mahjong);
    void UseThisPlace(Mahjong* mahjong, Platform::Transform* place);
    void UnusePlace(Mahjong* mahjong);
    void Pose(Mahjong* mahjong, Platform::Transform* place, bool complete);
    void UnPose(Mahjong* mahjong);
    void CreateNewMonster(Mahjong* mahjong, Platform::Transform* place);
    // Locks every swap button for 1 s from now (a lock still waiting is replaced).
    void CoroutineInteractible();

    // Merges, the end of the tile phase and the fight.
    void Fusion(Monster* mon);
    void CheckEnd();
    void StartFight();
    void ForceEvolve(int32_t id);
    void ActiveEvolve(bool forceDisable);
    void ActiveSwapTeam(int32_t num);
    void DeactiveSwapTeam(int32_t num);

    // Persistence and reset.
    void LoadTeam();
    void SaveTeam();
    // Empties every slot, the pick list, the picking mode and the fighting list.
    void Reset();
    // Hides the swap and evolve buttons.
    void ResetAll();

    Mahjong* hintTile() const;

    void Awake() override;
    void Update() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    // Stops the hint's pulse (or the given tile's tweens) and forgets the hint.
    void StopHint(Mahjong* fallback);
    Platform::Routine WaitForSpawn(uint64_t generation);

    float _lastPlay = 0;
    Platform::Ref<Mahjong> _mahToCTA;
    uint64_t _spawnLock = 0;  // generation of the newest swap-button lock
    bool _phaseEndScheduled = false;
};

}  // namespace Brisela
