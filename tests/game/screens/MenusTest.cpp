// The menus on the real scene: the booster banner from level 4, the rating request from level 6,
// the dex panel, the skip button without an ad, and the press-and-hold control.
#include <gtest/gtest.h>

#include "game/screens/MonsterDex.h"
#include "platform/ui/Shadow.h"
#include "services/SettingManager.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/BoardFixture.h"

namespace Brisela::Testing {
namespace {

// Drives the menus by clicking objects named by their scene path, then reads what is visible or
// what the services recorded. Most tests store a level, press Play on the home menu and come back
// with Back, because the level's effects appear when a menu opens. The dex and hold-control tests
// also send pointer input through the event system at a screen point. Dex entries take their
// colours from the stored Save flags when the panel opens, so a flag changed meanwhile shows only
// at the next opening.
class MenusTest : public GameFixture {
protected:
    // Reads the object's own active flag, not that of its parents. The path must name an existing
    // object, since the result is used without a check.
    bool Shown(const char* path) const { return engine->FindByPath(path)->activeSelf(); }
    Pelloway::QVRatePopup* rate() const { return game()->menuHome->ratePopup; }
};

TEST_F(MenusTest, TheBoosterBannerShowsFromLevelFour) {
    // Levels 3 and 4 sit on either side of the limit, while 1 and 7 lie further out. Each round
    // ends at home, so the next Play opens the game menu with the new level.
    for (int level : {1, 3, 4, 7}) {
        ADataManager::SetInt(DataManager::LEVEL, level);
        Click("Canvas/MenuHome/Play");
        EXPECT_EQ(Shown("Canvas/MenuGame/BannerBonuses"), level > 3) << level;
        EXPECT_EQ(game()->menuGame->tLevel->text, "Level " + std::to_string(level));
        EXPECT_FALSE(Shown("Canvas/MenuGame/PopupLegendary"));
        Click("Canvas/MenuGame/Back");
    }
}

TEST_F(MenusTest, TheRatingPopupIsAskedAtEveryHomeFromLevelSix) {
    EXPECT_EQ(rate()->showRequests(), 0) << "level 1";
    ADataManager::SetInt(DataManager::LEVEL, 5);
    Click("Canvas/MenuHome/Play");
    Click("Canvas/MenuGame/Back");
    EXPECT_EQ(rate()->showRequests(), 0);
    // Storing the level asks for nothing by itself. The two returns home that follow each add one
    // request, which gives 2.
    ADataManager::SetInt(DataManager::LEVEL, 6);
    Click("Canvas/MenuHome/Play");
    Click("Canvas/MenuGame/Back");
    Click("Canvas/MenuHome/Play");
    Click("Canvas/MenuGame/Back");
    EXPECT_EQ(rate()->showRequests(), 2);
}

TEST_F(MenusTest, TheDexButtonTogglesThePanelAndEveryMenuOpensWithItHidden) {
    Click("Canvas/MenuHome/Dex");
    EXPECT_TRUE(Shown("Canvas/MenuDex"));
    EXPECT_TRUE(Shown("Canvas/MenuDex/CloseDexHome"));
    Click("Canvas/MenuHome/Dex");
    EXPECT_FALSE(Shown("Canvas/MenuDex"));
    // Opened once more from home and left open, so the following Play has a visible panel to hide.
    Click("Canvas/MenuHome/Dex");
    Click("Canvas/MenuHome/Play");
    EXPECT_FALSE(Shown("Canvas/MenuDex")) << "the in-game menu opens with the panel hidden";
    Click("Canvas/MenuGame/Dex");
    EXPECT_TRUE(Shown("Canvas/MenuDex"));
    // A finger on the close button: it sits above the panel, so the tap reaches it.
    auto point = Platform::EventSystem::ScreenPointOf(engine->FindByPath("Canvas/MenuDex/CloseDexGame"));
    ASSERT_TRUE(point.has_value());
    Platform::EventSystem::Current().Tap(*point);
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/MenuDex"));
    EXPECT_FALSE(Shown("Canvas/MenuDex/CloseDexGame"));
}

TEST_F(MenusTest, SkipWithoutARewardedAdChangesNothing) {
    Click("Canvas/MenuHome/Play");
    // With no rewarded ad available the level must not be skipped: play goes on and the stored
    // level still reads 1.
    Click("Canvas/MenuGame/Skip");
    EXPECT_EQ(game()->state(), Game::States::Playing);
    EXPECT_EQ(ADataManager::GetInt(DataManager::LEVEL, 1), 1);
}

TEST_F(MenusTest, SettingsOpenFromHome) {
    Click("Canvas/MenuHome/Settings");
    EXPECT_EQ(hub()->settingManager->showRequests(), 1);
}

TEST_F(MenusTest, HoldingTheControlHidesTheTilesUntilReleaseOrLeaving) {
    Click("Canvas/MenuHome/Play");
    auto point = Platform::EventSystem::ScreenPointOf(engine->FindByPath("Canvas/MenuGame/ToolTip"));
    ASSERT_TRUE(point.has_value());
    auto& events = Platform::EventSystem::Current();
    // Tiles that were already destroyed read null and are passed over. One hidden tile is enough
    // for false, so the check while pressed proves that some tile is hidden, and the later ones
    // that none is.
    auto tilesShown = [&] {
        for (auto& t : game()->map()->mahjongs)
            if (t && !t->gameObject()->activeSelf()) return false;
        return true;
    };
    events.Press(*point);
    Frames(1);
    EXPECT_FALSE(tilesShown());
    events.Release(*point);
    Frames(1);
    EXPECT_TRUE(tilesShown());
    events.Press(*point);
    Frames(1);
    // No release is sent before this click, so leaving the menu must itself bring the tiles back.
    Click("Canvas/MenuGame/Back");  // leaving while holding
    EXPECT_TRUE(tilesShown());
}

}  // namespace
}  // namespace Brisela::Testing

namespace Brisela::Testing {
namespace {

TEST_F(MenusTest, TheDexShowsOwnedKindsInColourAtTheNextOpening) {
    auto* entry = engine->FindByPath("Canvas/MenuDex/Entry5")->GetComponent<MonsterDex>();
    ASSERT_NE(entry, nullptr);
    // The shadow is tested along with the colour: it is off for an unknown kind and on for an
    // owned one.
    auto* shadow = entry->image->gameObject()->GetComponent<Platform::Shadow>();
    Click("Canvas/MenuHome/Dex");
    EXPECT_EQ(entry->image->color, MonsterDex::kUnknown);
    EXPECT_FALSE(shadow->enabled());
    ADataManager::SetBool("Save5", true);
    EXPECT_EQ(entry->image->color, MonsterDex::kUnknown) << "not while the panel stays open";
    // The first click closes the panel and the second opens it again, which is when the entry
    // reads the flag set above.
    Click("Canvas/MenuHome/Dex");
    Click("Canvas/MenuHome/Dex");
    EXPECT_EQ(entry->image->color, MonsterDex::kOwned);
    EXPECT_TRUE(shadow->enabled());
    // The true argument counts inactive entries too, so the total does not depend on what is
    // visible.
    size_t entries =
        engine->FindByPath("Canvas/MenuDex")->GetComponentsInChildren<MonsterDex>(true).size();
    EXPECT_EQ(entries, Platform::Resources::List("Monsters").size())
        << "one entry per monster of the roster";
}

}  // namespace
}  // namespace Brisela::Testing
