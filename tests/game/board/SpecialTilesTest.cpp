// Special tiles on the real content: the bomb takes its own layer only, the arrows carry tiles
// off the board.
#include <gtest/gtest.h>

#include "tests/support/BoardFixture.h"

namespace Brisela::Testing {
namespace {

// Map3: a 3×3 layer at height 0 under a 2×2 layer at 0.75.
class SpecialTilesTest : public BoardFixture {
protected:
    int Level() const override { return 4; }
    void SetUp() override {
        BoardFixture::SetUp();
        // A fixed deal of one kind per tile: 13 kinds for the nine lower and four upper tiles.
        Deal({0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0});
    }
    // Being on the board's list is not the same as existing: a tile caught by the arrows is off
    // the list while its object still lives.
    bool OnBoard(Mahjong* t) const {
        return std::count(map()->mahjongs.begin(), map()->mahjongs.end(), Platform::Ref<Mahjong>(t)) > 0;
    }
};

TEST_F(SpecialTilesTest, TheBombTakesItsOwnLayerOnly) {
    Mahjong* bomb = tile("Tile1_0_0");
    MakeSpecial(bomb, 0);
    // A Ref compares equal to null once its tile is destroyed, so these can be checked after the
    // blast, when a raw pointer would dangle.
    std::vector<Platform::Ref<Mahjong>> lower, upper;
    // Character 4 of a name such as Tile1_0_0 is the layer digit, here 1. The bomb itself goes
    // into neither list.
    for (Mahjong* t : tiles()) {
        if (t == bomb) continue;
        (t->gameObject()->name()[4] == '0' ? lower : upper).emplace_back(t);
    }
    Tap(bomb);
    EXPECT_EQ(player()->specialSelection, 0);
    EXPECT_EQ(ChildCount(0), 0) << "a special tile goes to no slot";
    Seconds(0.9f);
    for (auto& t : upper) EXPECT_NE(t, nullptr) << "the bomb glows for 1 s first";
    Seconds(0.3f);
    for (auto& t : upper) EXPECT_EQ(t, nullptr) << "its layer, within reach, is gone";
    for (auto& t : lower) {
        ASSERT_NE(t, nullptr) << "the layer below stays";
        EXPECT_TRUE(OnBoard(t));
    }
    Frames(2);
    EXPECT_FALSE(tile("Tile0_0_0")->isLock) << "uncovered tiles are free the next fixed step";
    EXPECT_NE(engine->FindByPath("BombEffect"), nullptr) << "the blast shows a moment";
    Seconds(0.7f);
    EXPECT_EQ(engine->FindByPath("BombEffect"), nullptr) << "then the effect is gone";
}

TEST_F(SpecialTilesTest, HorizontalArrowsCarryTheirRowOffTheBoard) {
    Mahjong* arrows = tile("Tile1_0_0");
    MakeSpecial(arrows, 1);
    // The middle number is the row: Tile1_0_1 shares row 0 with the arrows, Tile1_1_0 does not.
    Platform::Ref<Mahjong> sameRow = tile("Tile1_0_1");
    Platform::Ref<Mahjong> otherRow = tile("Tile1_1_0");
    Tap(arrows);
    Seconds(0.5f);
    ASSERT_NE(sameRow, nullptr);
    EXPECT_FALSE(OnBoard(sameRow)) << "caught: off the board's list at once";
    EXPECT_TRUE(sameRow->isLock);
    EXPECT_TRUE(OnBoard(otherRow));
    Seconds(0.7f);
    EXPECT_EQ(sameRow, nullptr) << "gone with the arrows at the end of their flight";
    EXPECT_NE(otherRow, nullptr);
    for (Mahjong* t : tiles()) {
        if (t->gameObject()->name()[4] != '0') continue;
        EXPECT_TRUE(OnBoard(t)) << "no lower-layer tile";
    }
}

TEST_F(SpecialTilesTest, ASpecialTileTappedDuringAPickReplacesThePick) {
    Mahjong* bomb = tile("Tile1_1_1");
    MakeSpecial(bomb, 0);
    // Puts the player in the middle of a pick of kind 1 without tapping a tile; the bomb is kind
    // 0.
    player()->specialSelection = 1;
    Tap(bomb);
    EXPECT_EQ(player()->specialSelection, 0);
    Seconds(1.5f);
    // Of 13 tiles the bomb and the other three upper ones are gone, which leaves the nine below.
    EXPECT_EQ(tiles().size(), 9u) << "the bomb took the other upper tiles";
}

}  // namespace
}  // namespace Brisela::Testing
