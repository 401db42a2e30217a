// One monster: the definition of a kind (a template under "Monsters/") and the live monster in a
// team slot or in the board's enemy row. Kinds are compared by their icon sprite.
#pragma once

#include <cstdint>

#include "game/flow/QVBehaviour.h"
#include "platform/render/Sprite.h"

namespace Brisela {

class Monster : public QVBehaviour {
    MT_TYPE(Monster, QVBehaviour)

public:
    enum class MonsterType : int32_t { NotEvolved = 0, Evolved = 1, Legendary = 2 };
    enum class MonsterElement : int32_t { Grass = 0, Fire = 1, Water = 2, Dark = 3, Light = 4, Ultime = 5 };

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

    bool isEnemy() const { return _isEnemy; }
    void set_isEnemy(bool value) { _isEnemy = value; }
    bool canAttack() const { return _canAttack; }
    void set_canAttack(bool value) { _canAttack = value; }

    bool IsLegendaryId() const { return id == 56 || id == 57 || id == 58 || id == 97; }

    // Starts and ends this monster's part in the fight.
    void Fight() { _isFighting = true; }
    void Stop() { _isFighting = false; }
    bool isFighting() const { return _isFighting; }

    // Replaces this monster by an instance of its evolution in the same slot.
    void Evoluate();

    void Awake() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    bool _isEnemy = false;
    bool _canAttack = true;
    bool _isFighting = false;
};

}  // namespace Brisela
