// The session state machine on the real scene: transitions, their side effects and their order.
#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"

namespace Brisela::Testing {
namespace {

using States = Game::States;

class GameTest : public GameFixture {
protected:
    // Tests compare ids instead of pointers because an id kept from an old board stays usable
    // after that board is destroyed; 0 means there is no board.
    int boardId() const { return game()->map() ? game()->map()->GetInstanceID() : 0; }
    const std::vector<Pelloway::AnalyticsManager::GameRecord>& games() const {
        return hub()->analyticsManager->games();
    }
    // Reads the menu's own active flag. The path must exist, since the result is used without a
    // null check.
    bool MenuShown(const char* path) const { return engine->FindByPath(path)->activeSelf(); }
};

TEST_F(GameTest, FirstFrameShowsHomeOverADealtBoardWithoutStartingAGame) {
    EXPECT_EQ(game()->state(), States::Home);
    EXPECT_TRUE(MenuShown("Canvas/MenuHome"));
    EXPECT_FALSE(MenuShown("Canvas/MenuGame"));
    ASSERT_NE(game()->map(), nullptr);
    EXPECT_EQ(game()->map()->gameObject()->parent(), game()->gameObject());
    EXPECT_FALSE(hub()->HasGameStarted);
    EXPECT_TRUE(games().empty());
}

TEST_F(GameTest, PlayThenBackStartsOneGameAndRebuildsTheBoardAtTheSameLevel) {
    int firstBoard = boardId();
    Click("Canvas/MenuHome/Play");
    EXPECT_EQ(game()->state(), States::Playing);
    EXPECT_TRUE(MenuShown("Canvas/MenuGame"));
    Click("Canvas/MenuGame/Back");
    EXPECT_EQ(game()->state(), States::Home);
    // Going back leaves the record open with its START status, and the hub's started flag stays
    // set. Only a win or a loss closes a game.
    ASSERT_EQ(games().size(), 1u);
    EXPECT_EQ(games()[0].status, "START");
    EXPECT_TRUE(hub()->HasGameStarted);  // abandoning reports no finish
    EXPECT_EQ(hub()->dataManager->GetPlayerGameCount(), 1);
    // Entering Home builds a new board even though the level has not changed.
    EXPECT_NE(boardId(), firstBoard);
    EXPECT_EQ(ADataManager::GetInt(DataManager::LEVEL, 1), 1);
}

TEST_F(GameTest, WinReportsTheLevelThatWasPlayedThenAdvancesIt) {
    ADataManager::SetInt(DataManager::LEVEL, 3);
    std::vector<std::pair<States, int>> seen;  // state and stored level when the event fired
    game()->onStateChange.AddListener([&](States s) {
        seen.emplace_back(s, ADataManager::GetInt(DataManager::LEVEL, 1));
    });
    Click("Canvas/MenuHome/Play");
    game()->Win();
    Frames(1);  // the win menu starts up
    // The verdict updates the record opened by Play instead of adding a second one, so one game
    // has one record, whose status ends as WIN.
    ASSERT_EQ(games().size(), 1u);
    EXPECT_EQ(games()[0].level, 3);
    EXPECT_EQ(games()[0].status, "WIN");
    EXPECT_EQ(ADataManager::GetInt(DataManager::LEVEL, 1), 4);
    EXPECT_TRUE(MenuShown("Canvas/MenuWin"));
    EXPECT_EQ(game()->resourcesManager()->mapLast, nullptr);
    ASSERT_FALSE(hub()->soundManager->played().empty());
    EXPECT_EQ(hub()->soundManager->played().back().soundName, "Win");
    // The event fires before the side effects: the level had not advanced yet.
    EXPECT_EQ(seen, (std::vector<std::pair<States, int>>{{States::Playing, 3}, {States::Win, 3}}));
    EXPECT_EQ(analytics->events.back().name, "qv_level_finished");
    // Clicked only after the recorded states are compared, because the return to Home fires the
    // event once more and would add a third entry.
    Click("Canvas/MenuWin/Next");
    EXPECT_EQ(game()->state(), States::Home);
    EXPECT_NE(game()->map(), nullptr);
}

TEST_F(GameTest, LossesCountUntilTheNextWin) {
    for (int i = 0; i < 2; ++i) {
        Click("Canvas/MenuHome/Play");
        game()->Lose();
        Frames(1);
        EXPECT_TRUE(MenuShown("Canvas/MenuLose"));
        EXPECT_EQ(hub()->soundManager->played().back().soundName, "Lose");
        Click("Canvas/MenuLose/Retry");
    }
    // The counter outlives the way through Home and the next start: two losses in a row give 2,
    // and only the win below sets it back to 0.
    EXPECT_EQ(game()->loseAmount, 2);
    EXPECT_EQ(ADataManager::GetInt(DataManager::LEVEL, 1), 1);
    // Each loss closed its game, so the next Play opened a new record. Compare the reload test,
    // where the open game is kept and the count stays at 1.
    ASSERT_EQ(games().size(), 2u);
    EXPECT_EQ(games()[1].status, "LOSE");
    Click("Canvas/MenuHome/Play");
    game()->Win();
    EXPECT_EQ(game()->loseAmount, 0);
}

// Both verdicts count only while Playing. The first pair arrives at Home, and the later Lose
// arrives when the state is already Win, so neither the counter nor the records change.
TEST_F(GameTest, WinAndLoseOutsidePlayingDoNothing) {
    game()->Win();
    game()->Lose();
    EXPECT_EQ(game()->state(), States::Home);
    Click("Canvas/MenuHome/Play");
    game()->Win();
    game()->Lose();  // a death after the verdict changes nothing
    EXPECT_EQ(game()->state(), States::Win);
    EXPECT_EQ(game()->loseAmount, 0);
    EXPECT_EQ(games().size(), 1u);
}

TEST_F(GameTest, SettingTheCurrentStateAgainIsIgnored) {
    int fired = 0;
    game()->onStateChange.AddListener([&](States) { ++fired; });
    int board = boardId();
    game()->set_state(States::Home);
    // A replaced board is removed only at the end of a frame, so one frame runs before the board
    // is compared.
    Frames(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(boardId(), board);
}

TEST_F(GameTest, ReloadRestartsTheSameLevelWithAFreshBoard) {
    Click("Canvas/MenuHome/Play");
    int board = boardId();
    std::vector<States> seen;
    // Added after Play, so the list holds only the transitions that Reload makes.
    game()->onStateChange.AddListener([&](States s) { seen.push_back(s); });
    Click("Canvas/MenuGame/Reload");
    // Reload has to pass through Home: setting Playing while Playing would be ignored, and it is
    // the entry into Home that builds the fresh board.
    EXPECT_EQ(seen, (std::vector<States>{States::Home, States::Playing}));
    EXPECT_EQ(game()->state(), States::Playing);
    EXPECT_NE(boardId(), board);
    // The hub ignores the second start: the abandoned game is still the open one.
    EXPECT_EQ(games().size(), 1u);
}

TEST_F(GameTest, TheReplacedBoardIsRemovedAtTheEndOfTheFrame) {
    Platform::Ref<Map> old = game()->map();
    // The game must leave Home first, since setting Home again from Home would do nothing and keep
    // the old board.
    Click("Canvas/MenuHome/Play");
    // Set directly, so no frame ends before the next check. Until one does, the old board still
    // exists, and code that runs in the same frame must expect to meet it.
    game()->set_state(States::Home);
    EXPECT_NE(old, nullptr);  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(old, nullptr);
    // Only the new board is left under the game's object.
    EXPECT_EQ(game()->gameObject()->transform()->childCount(), 1);
}

}  // namespace
}  // namespace Brisela::Testing
