// Monsters in the fight: targets, movement, attacks on the cooldown, damage at the hit event,
// deaths and the verdict, the loss bonus and the discovery flags.
#include <gtest/gtest.h>

#include "game/screens/Cam.h"
#include "tests/support/BoardFixture.h"

namespace Brisela::Testing {
namespace {

// Puts monsters at chosen points on a real board and follows a fight from the choice of a target
// through walking, cooldown and hit event to death and verdict. Spawn creates a monster and enters
// it in its side's list, and it is in those lists that opponents are sought and the verdict is
// decided. Tests that need exact opponents call ClearEnemies first, because the board brings its
// own. After Fight() one frame finds the target, and walking or attacking follows in the next.
class MonsterTest : public BoardFixture {
protected:
    // A live monster of the definition of board kind `kind`, on the player's side, at `at`.
    Monster* Spawn(int kind, glm::vec3 at, bool enemy = false) {
        Monster* def = map()->monsters[kind];
        Platform::Transform* parent = enemy ? map()->enemiesParent.get() : slot(0);
        Monster* m = engine->Instantiate(*def, parent);
        m->transform()->SetPosition(at);
        if (enemy) {
            // The side is set after creation, so Spawn makes an enemy that was still unmarked
            // while it was created; the loss bonus depends on that order.
            m->set_isEnemy(true);
            map()->enemies.push_back(m);
        } else {
            player()->playerTeam.push_back(m);
        }
        return m;
    }
    void ClearEnemies() {
        // Entries may already read null after a death. The others are destroyed at once, not at
        // the end of the frame, so that the next lines start with no opponents.
        for (auto& e : map()->enemies)
            if (e) engine->DestroyImmediate(e->gameObject());
        map()->enemies.clear();
    }
};

TEST_F(MonsterTest, TheNearestOpponentIsChosenEarlierListWinsTiesAndFarOnesAreIgnored) {
    ClearEnemies();
    Monster* hero = Spawn(0, {0, 0, 0});
    Monster* a = Spawn(1, {3, 0, 0}, true);
    // Placed at -3 against 3, so both distances are equal and only the order in the list can
    // decide.
    Monster* b = Spawn(1, {-3, 0, 0}, true);
    Frames(1);
    hero->SetTarget();
    EXPECT_EQ(hero->target.get(), a) << "equal distances: the earlier in the list";
    engine->DestroyImmediate(a->gameObject());
    engine->DestroyImmediate(b->gameObject());
    map()->enemies.clear();
    Spawn(1, {100, 0, 0}, true);
    // Cleared so that the null checked below is the outcome of this search and not of the earlier
    // one.
    hero->target = nullptr;
    hero->SetTarget();
    EXPECT_EQ(hero->target, nullptr) << "100 units or more away is never chosen";
}

TEST_F(MonsterTest, WalksAtSpeedTimesSixtyPerSecondUntilInRange) {
    ClearEnemies();
    Monster* hero = Spawn(0, {0, 0, 0});
    // 0.05 × 60 is 3 units per second, so closing the gap from 10 to 1 takes about 3 s and the 4 s
    // below are enough.
    hero->speed = 0.05f;
    hero->range = 1;
    Spawn(1, {0, 0, 10}, true);
    Frames(1);
    hero->Fight();
    engine->Frame(1.0f / 30);  // finds its target
    engine->Frame(1.0f / 30);  // turns toward it (late in the frame) and walks
    float z0 = hero->transform()->position().z;
    engine->Frame(1.0f / 30);
    EXPECT_NEAR(hero->transform()->position().z - z0, 0.1f, 1e-4f) << "0.05 × 1/30 s × 60";
    Seconds(4.0f);
    float gap = 10 - hero->transform()->position().z;
    EXPECT_LT(gap, 1.0f);
    // At these settings a frame of 1/60 s moves 0.05 and one of 1/30 s moves 0.1, so the walk can
    // overshoot the range of 1 by no more than a step.
    EXPECT_GT(gap, 0.9f) << "stops as soon as the target is closer than its range";
}

TEST_F(MonsterTest, ATargetExactlyAtRangeIsWalkedToAndOneJustInsideIsAttacked) {
    struct Case {
        float gap;
        bool attacks;
    };
    // The comparison is strict: a gap of 1.0 is not closer than the range of 1, so the hero walks,
    // while 0.99 is, so it attacks from where it stands.
    for (Case c : {Case{1.0f, false}, Case{0.99f, true}}) {
        ClearEnemies();
        Monster* hero = Spawn(0, {0, 0, 0});
        hero->range = 1;
        // Plenty of health keeps the target alive, so the round can't end in a verdict.
        Spawn(1, {0, 0, c.gap}, true)->hp = 1000;
        Frames(1);
        hero->Fight();
        Frames(1);  // the search chooses the target
        Frames(1);
        // An attack that has begun shows as canAttack() being false until the cooldown ends.
        EXPECT_EQ(!hero->canAttack(), c.attacks) << c.gap;
        EXPECT_EQ(hero->transform()->position().z > 0, !c.attacks) << c.gap;
        // The hero is removed together with its list entry, so the next case starts with a single
        // fighter.
        engine->DestroyImmediate(hero->gameObject());
        player()->playerTeam.clear();
    }
}

TEST_F(MonsterTest, AttacksOnItsCooldownAndDealsDamageOnlyAtTheHitEvent) {
    ClearEnemies();
    Monster* hero = Spawn(0, {0, 0, 0});
    Monster* foe = Spawn(1, {0, 0, 0.5f}, true);
    // With a cooldown of 1.5 s, blows land at about 0.33 s and 1.83 s. The checks at roughly 1.0,
    // 1.4 and 1.9 s therefore see one, one and two hits, and a third attack would start only at 3
    // s.
    hero->cooldownAttack = 1.5f;
    foe->hp = 1000;
    Frames(1);
    hero->Fight();
    Frames(2);
    EXPECT_FALSE(hero->canAttack()) << "the attack started at once";
    EXPECT_EQ(foe->hp, 1000) << "no damage before the hit event";
    Seconds(1.0f);
    EXPECT_EQ(foe->hp, 1000 - hero->force) << "one hit from the attack animation";
    Seconds(0.4f);
    EXPECT_EQ(foe->hp, 1000 - hero->force) << "still cooling down at 1.4 s";
    Seconds(0.5f);  // the next attack starts at 1.5 s and its blow lands about 0.33 s later
    EXPECT_EQ(foe->hp, 1000 - 2 * hero->force);
}

TEST_F(MonsterTest, TheLastEnemyDyingWinsAndTheSurvivorsStop) {
    ClearEnemies();
    Monster* hero = Spawn(0, {0, 0, 0});
    Monster* foe = Spawn(1, {0, 0, 0.5f}, true);
    foe->hp = 1;
    Frames(1);
    hero->Fight();
    foe->Fight();
    // The foe's object is destroyed during the fight, so from here on its state is read through
    // this Ref and not through the raw pointer.
    Platform::Ref<Monster> dead(foe);
    Seconds(1.5f);
    EXPECT_EQ(dead, nullptr);
    EXPECT_EQ(game()->state(), Game::States::Win);
    EXPECT_FALSE(hero->isFighting());
    EXPECT_FALSE(hero->gameObject()->GetComponentInChildren<Platform::Animator>()->GetBool("walk"));
}

TEST_F(MonsterTest, BothSidesEmptiedAtOnceIsAWin) {
    ClearEnemies();
    Monster* hero = Spawn(0, {0, 0, 0});
    Monster* foe = Spawn(1, {0, 0, 0.5f}, true);
    foe->hp = 0;
    hero->hp = 0;
    // The hero is taken off the list by hand, so when the foe's death is handled both sides are
    // empty, and the result depends on a win being tested before a loss.
    std::erase(player()->playerTeam, Platform::Ref<Monster>(hero));
    foe->CheckDead();
    EXPECT_EQ(game()->state(), Game::States::Win);
    hero->CheckDead();  // a death after the verdict changes nothing
    EXPECT_EQ(game()->state(), Game::States::Win);
}

TEST_F(MonsterTest, LossesGiveNewMonstersTwoMoreHealthOnceUntilAWin) {
    // Taken from the definition, which the bonus leaves alone; it is added to each created
    // monster.
    int base = map()->monsters[0]->hp;
    struct Case {
        int losses;
        int expected;
    };
    // One loss gives base + 2 and two losses give the same, so the bonus does not grow with the
    // count. It is read with no frame in between, because it is already applied when Instantiate
    // returns.
    for (Case c : {Case{0, base}, Case{1, base + 2}, Case{2, base + 2}}) {
        game()->loseAmount = c.losses;
        Monster* m = Spawn(0, {0, 0, 0});
        EXPECT_EQ(m->hp, c.expected) << c.losses << " losses";
        EXPECT_EQ(m->maxHp, c.expected);
    }
    // A board built after a loss: its enemies were marked before their creation, no bonus.
    game()->loseAmount = 1;
    game()->Reset();
    Frames(1);
    // The template the new board was made from, whose health values are the authored ones.
    Map* templ = game()->resourcesManager()->mapLast;
    std::vector<Monster*> authored =
        templ->enemiesParent->gameObject()->GetComponentsInChildren<Monster>(true);
    // Equal sizes are required before the loop, which pairs both lists by index.
    ASSERT_EQ(authored.size(), map()->enemies.size());
    for (size_t i = 0; i < authored.size(); ++i)
        EXPECT_EQ(map()->enemies[i]->hp, authored[i]->hp) << "enemy " << i;
}

TEST_F(MonsterTest, TheFirstMonsterOfAKindIsDiscoveredOnce) {
    int id = map()->monsters[2]->id;
    std::string flag = "Save" + std::to_string(id);
    ASSERT_FALSE(ADataManager::GetBool(flag, false));
    // Created directly and marked as an enemy before the first frame, since discovery is looked
    // for only after a frame has run.
    Monster* enemy = engine->Instantiate(*map()->monsters[2], map()->enemiesParent);
    enemy->set_isEnemy(true);
    Frames(1);
    EXPECT_FALSE(ADataManager::GetBool(flag, false)) << "enemies discover nothing";
    Spawn(2, {0, 0, 0});
    Frames(1);
    EXPECT_TRUE(ADataManager::GetBool(flag, false));
    Platform::Transform* board = map()->transform();
    // Counts direct children of the board by name, so it shows both that the effect appears once
    // and that it is removed later.
    auto effects = [&] {
        int n = 0;
        for (int i = 0; i < board->childCount(); ++i) n += board->GetChild(i)->gameObject()->name() == "NewMonster";
        return n;
    };
    EXPECT_EQ(effects(), 1) << "the discovery effect, on the board";
    // A few frames let the pulse grow far enough to be measured.
    Frames(10);
    Platform::Transform* dex = game()->menuGame->bDex->transform();
    EXPECT_GT(dex->localScale().x, 1.0f) << "the dex button pulses";
    Seconds(2.2f);
    EXPECT_EQ(effects(), 0) << "removed after 2 s";
    EXPECT_FLOAT_EQ(dex->localScale().x, 1.0f);
    // Same kind with its flag already stored: neither effect nor pulse may start again.
    Spawn(2, {1, 0, 0});
    Frames(10);
    EXPECT_EQ(effects(), 0) << "a kind is discovered once";
    EXPECT_FLOAT_EQ(dex->localScale().x, 1.0f);
}

TEST_F(MonsterTest, ShakesReturnTheCameraToRest) {
    Cam* cam = QVBehaviour::CAM.get();
    glm::vec3 rest = cam->basePos();
    cam->CamShakeHeavy();
    Seconds(0.05f);
    // Starts 0.05 s into the heavy shake, when the camera may be off its place. The rest position
    // must therefore not be taken from where the camera is at that moment.
    cam->CamShakeLight();
    bool moved = false;
    // Sampled on every frame, since a single reading could happen to fall on the rest position.
    // The sideways offset must stay within 0.5.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        glm::vec3 p = cam->qvCamera->transform()->localPosition();
        moved = moved || p != rest;
        EXPECT_LE(std::abs(p.x - rest.x), 0.5f + 1e-4f);
    }
    Seconds(0.5f);
    EXPECT_TRUE(moved);
    // Compared exactly, so the shake has to end by putting the stored position back; undoing
    // offsets step by step could leave rounding errors.
    EXPECT_EQ(cam->qvCamera->transform()->localPosition(), rest);
}

}  // namespace
}  // namespace Brisela::Testing

namespace Brisela::Testing {
namespace {

// Adds dragging to the monster fixture. At() turns a world point into pointer data, so a drag can
// be aimed at a slot, and InSlot() places a monster exactly on one. Unlike Spawn, InSlot leaves
// the team list alone, as only the slots matter here.
class MonsterDragTest : public MonsterTest {
protected:
    // The pointer's screen point over a world point, through the game camera.
    Platform::PointerEventData At(glm::vec3 world) const {
        Platform::PointerEventData data;
        // The conversion to two components drops the depth and keeps the screen position.
        data.position = glm::vec2(QVBehaviour::CAM->qvCamera->WorldToScreenPoint(world));
        return data;
    }
    Monster* InSlot(int kind, int i) {
        Monster* m = engine->Instantiate(*map()->monsters[kind], slot(i));
        m->transform()->SetLocalPosition({0, 0, 0});
        return m;
    }
};

TEST_F(MonsterDragTest, OnlyAPreparedMonsterFollowsThePointer) {
    Monster* m = InSlot(0, 0);
    Frames(1);
    m->OnDrag(At(slot(2)->position()));
    EXPECT_EQ(m->transform()->localPosition(), glm::vec3(0)) << "not draggable in the game's flow";
    // Dragging is off until this call: the same OnDrag had no effect before it.
    m->StartPrepPhase();
    m->OnDrag(At(slot(2)->position()));
    EXPECT_NEAR(m->transform()->position().y, 2.0f, 1e-4f) << "held at the drag height";
    EXPECT_NEAR(m->transform()->position().x, slot(2)->position().x, 0.05f);
}

TEST_F(MonsterDragTest, DroppingOnAnEmptySlotMovesThereAndOnAMonsterSwaps) {
    Monster* a = InSlot(0, 0);
    Monster* b = InSlot(1, 2);
    Frames(2);
    a->StartPrepPhase();
    b->StartPrepPhase();
    a->OnDrag(At(slot(1)->position()));
    a->OnPointerUp(At(slot(1)->position()));
    EXPECT_EQ(a->transform()->parent(), slot(1));
    EXPECT_EQ(a->transform()->localPosition(), glm::vec3(0));
    // The monster now comes from slot 1, so b has to go there and not to slot 0, where a began.
    a->OnDrag(At(slot(2)->position()));
    a->OnPointerUp(At(slot(2)->position()));
    EXPECT_EQ(a->transform()->parent(), slot(2));
    EXPECT_EQ(b->transform()->parent(), slot(1)) << "the two exchanged slots";
    // A point 30 units away from slot 0, with no slot to drop on. The release below carries
    // default pointer data.
    a->OnDrag(At(slot(0)->position() + glm::vec3(0, 0, -30)));  // nowhere
    a->OnPointerUp({});
    EXPECT_EQ(a->transform()->parent(), slot(2));
    EXPECT_EQ(a->transform()->localPosition(), glm::vec3(0)) << "back onto its own slot";
}

}  // namespace
}  // namespace Brisela::Testing

namespace Brisela::Testing {
namespace {

TEST_F(MonsterDragTest, AFingerDragsAPreparedMonsterOntoAnotherSlot) {
    Monster* a = InSlot(0, 0);
    Frames(2);
    a->StartPrepPhase();
    auto& events = Platform::EventSystem::Current();
    Platform::Camera* camera = QVBehaviour::CAM->qvCamera;
    // Aims 0.6 above the monster's origin, so that the ray from the camera meets its body.
    glm::vec2 from(camera->WorldToScreenPoint(a->transform()->position() + glm::vec3(0, 0.6f, 0)));
    // The lifted monster is held 2 units up: the finger goes where it shows over slot 3.
    glm::vec2 to(camera->WorldToScreenPoint(slot(3)->position() + glm::vec3(0, 2, 0)));
    events.Press(from);
    Frames(1);
    ASSERT_EQ(events.pointer().pointerPress.get(), a->gameObject()) << "the ray finds the monster";
    // Ten equal steps, the last of which, 10/10, lies exactly on the goal. A frame after each lets
    // the event system pass the movement on.
    for (int i = 1; i <= 10; ++i) {
        events.Drag(from + (to - from) * (static_cast<float>(i) / 10));
        Frames(1);
    }
    events.Release(to);
    Frames(1);
    EXPECT_EQ(a->transform()->parent(), slot(3));
}

}  // namespace
}  // namespace Brisela::Testing
