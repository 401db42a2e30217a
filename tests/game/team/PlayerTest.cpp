// The team's slots on the real board: where tapped tiles go, stacking into monsters, merges,
// the hint and the end of the tile phase.
#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "tests/support/BoardFixture.h"

namespace Brisela::Testing {
namespace {

// Plays the tile phase on a real board: tapped tiles fly into slots, three of a kind become a
// monster, and equal monsters merge if their kind evolves. Deal sets the kinds in order and Tap
// selects a tile, after which the tests wait for the flights and births before looking into the
// slots. A tapped tile becomes a child of its slot at once, so ChildCount is right even during the
// flight. CheckEnd decides between a hint, further play and the fight, and some tests call it
// directly on slots they filled themselves.
class PlayerTest : public BoardFixture {};

TEST_F(PlayerTest, APartialSlotIsPreferredToALowerEmptySlot) {
    Deal({1, 0, 0, 0, 2});
    const std::vector<Mahjong*> dealt = tiles();  // B, then A tiles
    Tap(dealt[0]);        // B to slot 0
    Tap(dealt[1]);        // A to slot 1
    Seconds(1.0f);
    ASSERT_EQ(TilesIn(0), 1);
    ASSERT_EQ(TilesIn(1), 1);
    // Leaves slot 0 empty and one A tile in slot 1. A search that simply took the first slot with
    // room would choose slot 0 for the next A.
    engine->Destroy(slot(0)->GetChild(0)->gameObject());  // slot 0 empty again
    Frames(1);
    Tap(dealt[2]);
    EXPECT_EQ(ChildCount(0), 0);
    EXPECT_EQ(ChildCount(1), 2);
    EXPECT_FALSE(map()->mahjongs.empty());
    EXPECT_EQ(std::count(map()->mahjongs.begin(), map()->mahjongs.end(),
                         Platform::Ref<Mahjong>(dealt[1])), 0)
        << "a placed tile leaves the board's list";
}

TEST_F(PlayerTest, ThreeQuickTapsStackOnOneSlotAndMakeOneMonster) {
    Deal({0, 0, 0}, 1);
    const std::vector<Mahjong*> dealt = tiles();
    std::vector<Mahjong*> a(dealt.begin(), dealt.begin() + 3);
    // No frame runs between the taps, so each slot choice has to count tiles that are still on
    // their way.
    for (Mahjong* t : a) Tap(t);
    EXPECT_EQ(ChildCount(0), 3) << "the second and third taps see the first tile in flight";
    // Long enough for the flights and the birth: the three tiles are gone and the monster is the
    // slot's only child.
    Seconds(1.4f);
    ASSERT_EQ(ChildCount(0), 1);
    Monster* m = MonsterIn(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->monsterIcon, map()->monsters[0]->monsterIcon);
    const auto& played = hub()->soundManager->played();
    // A birth started twice could still leave one monster behind, but it would show here as a
    // second sound.
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const auto& p) { return p.soundName == "SelectPutMonster"; }),
              1)
        << "one birth, one birth sound";
    Seconds(0.6f);
    EXPECT_NEAR(m->transform()->localScale().x, 1.0f, 1e-4f) << "grown to full size";
}

TEST_F(PlayerTest, TwoSlotsCompletingInQuickSuccessionMergeIntoTheEvolution) {
    Deal({0, 0, 0, 0, 0, 0}, 1);
    const std::vector<Mahjong*> dealt = tiles();
    // The first three tiles fill slot 0, so the fourth has to open slot 1 although it is of the
    // same kind.
    for (int i = 0; i < 6; ++i) Tap(dealt[i]);
    EXPECT_EQ(ChildCount(0), 3);
    EXPECT_EQ(ChildCount(1), 3);
    Seconds(3.0f);
    int monsters = 0;
    Monster* survivor = nullptr;
    // Looks through all five slots, so a copy left anywhere would raise the count above one.
    for (int i = 0; i < 5; ++i)
        if (Monster* m = MonsterIn(i)) {
            ++monsters;
            survivor = m;
        }
    ASSERT_EQ(monsters, 1);
    EXPECT_EQ(survivor->id, map()->monsters[0]->evolution->id);
    EXPECT_EQ(ChildCount(1), 0);
    EXPECT_EQ(survivor->transform()->parent(), slot(0));
}

TEST_F(PlayerTest, AKindWithoutEvolutionNeverMerges) {
    Deal({0, 0, 0, 0, 0, 0}, 1);
    const std::vector<Mahjong*> dealt = tiles();
    Monster* evolved = map()->monsters[0]->evolution;  // a kind that evolves no further
    for (int i = 0; i < 6; ++i) {
        dealt[i]->monster = evolved;
        // Init() runs again after the kind is replaced, so the tile is set up for its new monster
        // before it is tapped.
        dealt[i]->Init();
    }
    for (int i = 0; i < 6; ++i) Tap(dealt[i]);
    Seconds(3.0f);
    // Two equal monsters side by side would merge if their kind evolved, so both must still be
    // there after the time the merge test allows.
    ASSERT_NE(MonsterIn(0), nullptr);
    ASSERT_NE(MonsterIn(1), nullptr);
    EXPECT_EQ(MonsterIn(0)->id, evolved->id);
    EXPECT_EQ(MonsterIn(1)->id, evolved->id);
}

TEST_F(PlayerTest, TheHintPulsesOnlyAfterMoreThanFourSeconds) {
    Deal({0, 0, 0}, 1);
    const std::vector<Mahjong*> dealt = tiles();
    Tap(dealt[0]);
    Tap(dealt[1]);
    Seconds(0.8f);  // the end test ran when the flights ended
    ASSERT_EQ(ChildCount(0), 2);
    EXPECT_NEAR(slot(0)->GetChild(0)->position().y - slot(0)->position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(slot(0)->GetChild(1)->position().y - slot(0)->position().y, 0.4f, 1e-4f)
        << "tiles stack 0.4 apart";
    Mahjong* hint = player()->hintTile();
    ASSERT_EQ(hint, dealt[2]);
    // 3.9 s is not yet past four seconds, and the further 0.5 s takes the wait to 4.4 s, beyond
    // the limit.
    Seconds(3.9f);
    EXPECT_FLOAT_EQ(hint->transform()->localScale().x, 1.0f);
    Seconds(0.5f);
    EXPECT_GT(hint->transform()->localScale().x, 1.0f) << "pulsing";
    // Tapping the hinted tile itself must both clear the hint and stop the pulse, with the scale
    // back at 1.
    Tap(hint);
    EXPECT_EQ(player()->hintTile(), nullptr);
    EXPECT_FLOAT_EQ(hint->transform()->localScale().x, 1.0f) << "a stopped pulse leaves no trace";
}

TEST_F(PlayerTest, NoHintWhenAnEmptySlotComesFirst) {
    Deal({0, 0, 0}, 1);
    const std::vector<Mahjong*> dealt = tiles();
    for (int i = 0; i < 2; ++i) {  // two A tiles straight into slot 1, slot 0 left empty
        // The tiles are placed without a tap, so they have to be taken off the board's list by
        // hand, or they would still count as free tiles there.
        std::erase(map()->mahjongs, Platform::Ref<Mahjong>(dealt[i]));
        dealt[i]->transform()->SetParent(slot(1), false);
    }
    player()->CheckEnd();
    // Slot 1 needs just one more A, but the empty slot 0 is met first and ends the search without
    // a hint.
    EXPECT_EQ(player()->hintTile(), nullptr);
    engine->Instantiate(*map()->monsters[1], slot(0));
    player()->CheckEnd();
    EXPECT_EQ(player()->hintTile(), dealt[2]) << "with slot 0 taken, slot 1's free match";
}

TEST_F(PlayerTest, FullSlotsEndThePhaseAndTheFightStartsTwoSecondsLater) {
    // Kinds 0, 1, 2, 0 and 1 are used in their evolved form. Two pairs are equal, yet all five
    // monsters are expected in the team at the end.
    for (int i = 0; i < 5; ++i) engine->Instantiate(*map()->monsters[i % 3]->evolution, slot(i));
    MakeSpecial(tiles()[4], 0);  // a free special tile does not keep the phase going
    Frames(1);
    player()->CheckEnd();
    player()->CheckEnd();  // a second passing test schedules nothing more
    // The checks bracket the pop: at 1.7 s all nine tiles are still there, and 1.8 s is just past
    // 1.75 s. The remaining 2.5 s cover the pops and the start of the fight.
    Seconds(1.7f);
    EXPECT_EQ(tiles().size(), 9u);
    Seconds(0.1f);  // 1.75 s: the board pops its tiles
    Seconds(2.5f);
    EXPECT_TRUE(tiles().empty()) << "every tile, the special one too, is gone";
    ASSERT_EQ(player()->playerTeam.size(), 5u);
    for (auto& m : player()->playerTeam) EXPECT_TRUE(m->isFighting());
    for (auto& e : map()->enemies) EXPECT_TRUE(e->isFighting());
}

TEST_F(PlayerTest, ASelectedTileThatFindsNoSlotStaysPlayable) {
    for (int i = 0; i < 5; ++i) engine->Instantiate(*map()->monsters[1]->evolution, slot(i));
    Frames(1);
    Mahjong* t = tiles()[0];
    Tap(t);
    // The selection must be undone when no slot accepts the tile, otherwise it could not be tapped
    // again.
    EXPECT_FALSE(t->isSelected);
    EXPECT_EQ(t->transform()->parent()->gameObject()->name(), "Tiles");
}

TEST_F(PlayerTest, TapsCountOnlyWhilePlaying) {
    Click("Canvas/MenuGame/Back");
    Frames(2);
    Mahjong* t = tiles()[0];
    // The tile is free, so when the tap is ignored the reason can only be that the game is no
    // longer being played.
    ASSERT_FALSE(t->isLock);
    Tap(t);
    EXPECT_FALSE(t->isSelected);
    EXPECT_EQ(ChildCount(0), 0);
}

TEST_F(PlayerTest, HomeEmptiesTheSlotsAndTheFightingList) {
    Deal({0, 0, 0}, 1);
    const std::vector<Mahjong*> dealt = tiles();
    for (int i = 0; i < 3; ++i) Tap(dealt[i]);
    Seconds(2.0f);
    ASSERT_NE(MonsterIn(0), nullptr);
    // Called twice by hand; the second call must not enter the same monster in the list again.
    player()->StartFight();
    player()->StartFight();
    EXPECT_EQ(player()->playerTeam.size(), 1u) << "no monster twice";
    Click("Canvas/MenuGame/Back");
    Frames(1);
    EXPECT_EQ(ChildCount(0), 0);
    EXPECT_TRUE(player()->playerTeam.empty());
}

// Uses the plain engine without a board, so the test creates the Player itself and controls what
// is stored before it starts.
class PlayerTeamTest : public EngineFixture {};

TEST_F(PlayerTeamTest, TheStartingTeamIsStoredOnceByIdThenReloaded) {
    Platform::GameObject* o = Create("Team");
    // Kept inactive while the team is filled in, because the team is stored or loaded when the
    // object is activated.
    o->SetActive(false);
    auto* p = o->AddComponent<Player>();
    p->team = {Platform::Resources::Load<Monster>("Monsters/Monster3"),
               Platform::Resources::Load<Monster>("Monsters/Monster7")};
    o->SetActive(true);
    EXPECT_TRUE(ADataManager::GetBool("FirstTeamSet", false));
    EXPECT_TRUE(ADataManager::GetBool("Save3", false));
    EXPECT_TRUE(ADataManager::GetBool("Save7", false));
    // Two kinds of key are written: MonsterN holds the id for team index N, and SaveN marks the
    // monster with id N as owned.
    EXPECT_EQ(ADataManager::GetInt("Monster0", 0), 3);
    EXPECT_EQ(ADataManager::GetInt("Monster1", 0), 7);

    ADataManager::SetInt("Monster1", 5);  // as a later version of the game could have stored
    // Deleted so that a second run that wrote the flags again would be noticed.
    ADataManager::DeleteKey("Save3");
    Platform::GameObject* again = Create("Team2");
    again->SetActive(false);
    auto* q = again->AddComponent<Player>();
    // The three entries start out null, so whatever they hold after activation came from storage:
    // ids 3 and 5 for the first two indices.
    q->team.resize(3);  // lengthened since the first run
    again->SetActive(true);
    ASSERT_EQ(q->team.size(), 3u);
    EXPECT_EQ(q->team[0]->id, 3);
    EXPECT_EQ(q->team[1]->id, 5);
    EXPECT_EQ(q->team[2], nullptr) << "a missing index reads id 0, which names no monster";
    EXPECT_FALSE(ADataManager::HasKey("Save3")) << "later runs write no flag";
}

}  // namespace
}  // namespace Brisela::Testing
