// The swap buttons between team slots: the exchange, its timing and the lock after placements.
#include <gtest/gtest.h>

#include "tests/support/BoardFixture.h"

namespace Brisela::Testing {
namespace {

// Builds a position by dealing tiles and tapping them into the team slots, then steps simulated
// time around each deadline to see when the button between slots 0 and 1 works. The exchange test
// clicks that button, while the other two tests watch it through placements and the end of the
// phase. Slot contents are read through the fixture's helpers before and after each step.
class SwapPlacesTest : public BoardFixture {
protected:
    SwapPlaces* swap0() const { return player()->swapPlaces[0]; }
};

TEST_F(SwapPlacesTest, ExchangesAStackAndAMonsterAtTheSameHeights) {
    Deal({0, 0, 1, 1, 1}, 2);
    const std::vector<Mahjong*> dealt = tiles();
    Tap(dealt[0]);
    Tap(dealt[1]);  // two A tiles in slot 0
    for (int i = 2; i < 5; ++i) Tap(dealt[i]);  // B tiles make a monster in slot 1
    Seconds(2.5f);  // past the lock that the monster's birth started
    ASSERT_EQ(TilesIn(0), 2);
    ASSERT_NE(MonsterIn(1), nullptr);
    ASSERT_TRUE(swap0()->gameObject()->activeSelf()) << "shown once slot 1 received a tile";
    ASSERT_TRUE(swap0()->bSwap->interactable);
    // Recorded before the click, because the tiles change parent in the exchange and these heights
    // are what they must keep in slot 1.
    std::vector<float> heights;
    for (int i = 0; i < 2; ++i) heights.push_back(slot(0)->GetChild(i)->position().y);

    Click("Player/SlotCanvas/Swap0");
    EXPECT_FALSE(swap0()->bSwap->interactable);
    Seconds(0.15f);
    EXPECT_EQ(TilesIn(0), 2) << "not before 0.2 s";
    Seconds(0.1f);
    EXPECT_NE(MonsterIn(0), nullptr);
    ASSERT_EQ(TilesIn(1), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(slot(1)->GetChild(i)->position().y, heights[i]);
        EXPECT_FLOAT_EQ(slot(1)->GetChild(i)->position().x, slot(1)->position().x);
    }
    EXPECT_FALSE(swap0()->bSwap->interactable);
    // The waits add up: 0.15 + 0.1 + 0.2 = 0.45 s after the click, just past the 0.4 s lock.
    Seconds(0.2f);
    EXPECT_TRUE(swap0()->bSwap->interactable) << "usable again 0.4 s after the click";
}

TEST_F(SwapPlacesTest, PlacementsLockTheButtonsUntilOneSecondAfterTheLast) {
    Deal({0, 1, 2});
    const std::vector<Mahjong*> dealt = tiles();
    Tap(dealt[0]);
    Tap(dealt[1]);
    Seconds(0.9f);
    Tap(dealt[2]);
    Seconds(0.5f);
    EXPECT_FALSE(swap0()->bSwap->interactable) << "1.4 s after the first, 0.5 s after the last";
    // Now 2.0 s after the first tap and 1.1 s after the last.
    Seconds(0.6f);
    EXPECT_TRUE(swap0()->bSwap->interactable);
}

TEST_F(SwapPlacesTest, TheEndOfThePhaseHidesEveryButton) {
    Deal({0, 1, 2});
    const std::vector<Mahjong*> dealt = tiles();
    Tap(dealt[0]);
    Tap(dealt[1]);
    Seconds(1.0f);
    map()->EndMahjongPhase();
    for (auto& s : player()->swapPlaces) EXPECT_FALSE(s->gameObject()->activeSelf());
    for (auto& b : player()->btnEvolves) EXPECT_FALSE(b->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Brisela::Testing
