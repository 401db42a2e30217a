// The board on the real content: the deal, the cover test, taps, the end-of-phase wave, and the
// content checks of every shipped map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/BoardFixture.h"

namespace Brisela::Testing {
namespace {

class BoardTest : public BoardFixture {};

// Map3: a 3×3 layer under a 2×2 layer set half a tile off, so each upper tile covers four.
class LayeredBoardTest : public BoardFixture {
protected:
    int Level() const override { return 4; }
};

TEST_F(BoardTest, EveryDealHoldsAtMostTwoSpecialTiles) {
    std::set<size_t> counts;
    for (int round = 0; round < 60; ++round) {
        game()->Reset();
        Frames(1);
        Map* board = map();
        counts.insert(board->mahjongSpecials.size());
        EXPECT_LE(board->mahjongSpecials.size(), 2u);
        EXPECT_EQ(board->mahjongs.size() + board->mahjongSpecials.size(), tiles().size());
        for (auto& t : board->mahjongSpecials) EXPECT_EQ(t->spriteRenderer->sprite, t->tile->tileSprite);
        for (auto& t : board->mahjongs) EXPECT_EQ(t->spriteRenderer->sprite, t->monster->monsterIcon);
    }
    EXPECT_EQ(counts, (std::set<size_t>{0, 1, 2}));
}

TEST_F(BoardTest, EnemiesAreRegisteredAndMarkedBeforeTheirOwnCreation) {
    ASSERT_FALSE(map()->enemies.empty());
    for (auto& e : map()->enemies) EXPECT_TRUE(e->isEnemy());
}

TEST_F(LayeredBoardTest, UpperTilesCoverTheLayerBelowUntilTheyLeave) {
    Mahjong* lower = tile("Tile0_1_1");  // the centre of the lower layer, under all four
    std::vector<Mahjong*> upper = {tile("Tile1_0_0"), tile("Tile1_0_1"), tile("Tile1_1_0"),
                                   tile("Tile1_1_1")};
    Deal({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2});
    EXPECT_TRUE(lower->isLock);
    for (Mahjong* t : upper) EXPECT_FALSE(t->isLock);
    EXPECT_EQ(lower->GetComponent<Platform::MeshRenderer>()->material(1)->color, Mahjong::kLockedTint);
    Tap(lower);
    EXPECT_FALSE(lower->isSelected) << "a locked tile ignores taps";
    for (size_t i = 0; i + 1 < upper.size(); ++i) Tap(upper[i]);
    Frames(2);
    EXPECT_TRUE(lower->isLock) << "one upper tile still covers it";
    Tap(upper.back());
    // Its collider goes off at the tap; the cover test of the next fixed step sees it gone.
    Frames(2);
    EXPECT_FALSE(lower->isLock);
    EXPECT_EQ(lower->GetComponent<Platform::MeshRenderer>()->material(1)->color, Mahjong::kFree);
}

TEST_F(BoardTest, NeighboursOnTheSameLayerDoNotCover) {
    for (Mahjong* t : tiles()) EXPECT_FALSE(t->isLock) << t->gameObject()->name();
}

TEST_F(BoardTest, TheWavePopsFromTheCentreAndTheFightStartsTwoSecondsLater) {
    Deal({0, 1, 2, 0, 1, 2, 0, 1, 2});
    engine->Instantiate(*map()->monsters[0], slot(0));  // a team to fight with
    Mahjong* centre = tile("Tile0_1_1");
    Mahjong* corner = tile("Tile0_0_0");
    Platform::Ref<Mahjong> centreRef(centre), cornerRef(corner);
    size_t soundsBefore = hub()->soundManager->played().size();
    map()->EndMahjongPhase();
    Seconds(0.3f);
    EXPECT_EQ(centreRef, nullptr) << "no delay at the centre: shrunk and gone after 0.25 s";
    EXPECT_NE(cornerRef, nullptr);
    // The corner is sqrt(1 + 1.96) = 1.72 units out: 0.574 s of delay, then 0.25 s of shrink.
    Seconds(0.6f);
    EXPECT_EQ(cornerRef, nullptr);
    std::string key = std::to_string(map()->GetInstanceID());
    int pops = 0;
    const auto& played = hub()->soundManager->played();
    for (size_t i = soundsBefore; i < played.size(); ++i)
        if (played[i].soundName == "Pop") {
            ++pops;
            EXPECT_EQ(played[i].key, key);
        }
    // Four distances (centre, x edges, z edges, corners): the tiles of one ring pop as one.
    EXPECT_EQ(pops, 4);
    Seconds(1.0f);
    EXPECT_FALSE(map()->enemies.front()->isFighting());
    Seconds(0.2f);
    EXPECT_TRUE(map()->enemies.front()->isFighting());
}

TEST_F(BoardTest, AFightWithoutATeamIsLostAtOnce) {
    map()->EndMahjongPhase();
    Seconds(2.1f);
    EXPECT_EQ(game()->state(), Game::States::Lose);
    EXPECT_FALSE(map()->enemies.front()->isFighting()) << "the enemies stop with the verdict";
}

TEST_F(BoardTest, LeavingDuringTheWaitDropsTheFightStart) {
    Platform::Ref<Monster> enemy = map()->enemies.front();
    map()->EndMahjongPhase();
    Seconds(1.0f);
    Click("Canvas/MenuGame/Back");
    Seconds(2.0f);
    EXPECT_EQ(enemy, nullptr) << "the old board is gone, its fight never started";
    EXPECT_FALSE(map()->enemies.front()->isFighting());
}

TEST_F(BoardTest, HoldingShowsAndHidesOnlyTheBoardTiles) {
    Deal({0, 0, 0}, 1);
    Tap(tiles()[0]);
    Seconds(1.0f);
    Mahjong* inSlot = slot(0)->GetChild(0)->gameObject()->GetComponent<Mahjong>();
    map()->ShowMahjong(false);
    EXPECT_TRUE(inSlot->gameObject()->activeSelf());
    for (auto& t : map()->mahjongs) EXPECT_FALSE(t->gameObject()->activeSelf());
    map()->ShowMahjong(true);
    for (auto& t : map()->mahjongs) EXPECT_TRUE(t->gameObject()->activeSelf());
}

// Every shipped map is playable: kinds, special kinds, enemies, and tiles that really stack.
class ShippedMapsTest : public EngineFixture {};

TEST_F(ShippedMapsTest, EveryMapIsPlayableAndGrows) {
    int count = ResourcesManager::GetCount("Maps/", "Map*");
    ASSERT_GE(count, 20);
    size_t previousTiles = 0;
    for (int i = 0; i < count; ++i) {
        auto* templ = Platform::Resources::Load<Map>("Maps/Map" + std::to_string(i));
        ASSERT_NE(templ, nullptr) << i;
        EXPECT_EQ(templ->ContentProblem(), "") << "Map" << i;
        size_t n = templ->gameObject()->GetComponentsInChildren<Mahjong>(true).size();
        EXPECT_GE(n, previousTiles) << "Map" << i;
        previousTiles = n;
    }
    EXPECT_GE(previousTiles, 60u);
}

TEST_F(ShippedMapsTest, ABrokenMapIsReportedWithItsFileAndStillBuilds) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "mt-broken-map";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Maps");
    std::ofstream(root / "Maps" / "Map0.json")
        << R"({"kind": "template", "root": {"name": "Map0", "components": [{"type": "Map"}]}})";
    Platform::Resources::SetRoot(root);
    Platform::ScopedLogCapture log;
    Platform::GameObject* o = Create("Catalogue");
    o->AddComponent<DataManager>();
    auto* catalogue = o->AddComponent<ResourcesManager>();
    Map* map = catalogue->GetMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(log.Contains("Maps/Map0.json: the board cannot be played: it deals no monster kind"));
    Map* board = engine->Instantiate(*map);  // a board without content deals nothing, crashes nothing
    Frames(3);
    EXPECT_TRUE(board->mahjongs.empty());
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Brisela::Testing
