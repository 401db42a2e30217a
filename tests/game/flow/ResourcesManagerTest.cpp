// The map catalogue over a resources folder of numbered map templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/board/Map.h"
#include "game/flow/DataManager.h"
#include "game/flow/ResourcesManager.h"
#include "services/ADataManager.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {
namespace {
namespace fs = std::filesystem;

// Checks how ResourcesManager counts the numbered map templates and chooses one for the stored
// level. Each test gets its own temporary resources folder, writes small JSON templates into it,
// and then builds a catalogue, which counts them when its object is activated. The files must
// therefore exist before MakeCatalogue is called. IndexForLevel stores a level, asks for the map
// and turns the template's name back into a number. The choice is remembered in mapLast, so tests
// that want a fresh one clear that field first.
class ResourcesManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The folder name joins the run's seed and the test's name, which keeps tests of one run
        // apart. Leftovers under the same name are removed before use.
        root = fs::temp_directory_path() /
               ("mt-maps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Maps");
        Platform::Resources::SetRoot(root);
    }
    void TearDown() override {
        // The base fixture is torn down while the folder still exists; only then are the files
        // deleted.
        EngineFixture::TearDown();
        fs::remove_all(root);
    }
    void WriteMaps(std::initializer_list<int> indices) {
        for (int i : indices) {
            std::string name = "Map" + std::to_string(i);
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // and the template is complete on disk before anything loads it.
            std::ofstream(root / "Maps" / (name + ".json"))
                << R"({"kind": "template", "root": {"name": ")" << name
                << R"(", "components": [{"type": "Map"}]}})";
        }
    }
    ResourcesManager* MakeCatalogue(int ignoreFirst) {
        Platform::GameObject* o = Create("Catalogue");
        o->SetActive(false);  // set the editor field before the creation step, as content does
        auto* catalogue = o->AddComponent<ResourcesManager>();
        catalogue->ignoreFirstMapRandom = ignoreFirst;
        o->AddComponent<DataManager>();
        o->SetActive(true);
        return catalogue;
    }
    // The index of the map the current level plays, read from the template's name.
    int IndexForLevel(ResourcesManager* catalogue, int level) {
        // GetMap takes the level from the stored data, not from an argument. Dropping the three
        // letters of "Map" turns "Map12" into 12, and -1 stands for no map.
        ADataManager::SetInt(DataManager::LEVEL, level);
        Map* map = catalogue->GetMap();
        return map ? std::stoi(map->gameObject()->name().substr(3)) : -1;
    }
    fs::path root;
};

TEST_F(ResourcesManagerTest, CountsConsecutivelyNumberedMapsOnly) {
    // Counting stops at the first gap: 0, 1 and 2 give 3, while Map4 lies beyond the gap and
    // Notes.json does not fit the pattern.
    WriteMaps({0, 1, 2, 4});
    std::ofstream(root / "Maps" / "Notes.json") << "{}";
    EXPECT_EQ(ResourcesManager::GetCount("Maps/", "Map*"), 3);
    EXPECT_EQ(MakeCatalogue(0)->numberMaps, 3);
}

TEST_F(ResourcesManagerTest, LevelsPlayTheMapsInOrderThenRandomMapsPastTheSkippedOnes) {
    std::initializer_list<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                      11, 12, 13, 14, 15, 16, 17, 18, 19};
    WriteMaps(all);
    ResourcesManager* catalogue = MakeCatalogue(5);
    ASSERT_EQ(catalogue->numberMaps, 20);
    for (int level = 1; level <= 20; ++level) {
        // Without this the first level's map would be returned for all twenty levels.
        catalogue->mapLast = nullptr;
        EXPECT_EQ(IndexForLevel(catalogue, level), level - 1);
    }
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) {
        catalogue->mapLast = nullptr;
        // Levels 21 to 27 are all past the 20 maps, so each draw is random among the indices from
        // ignoreFirstMapRandom, 5, up to 19.
        int index = IndexForLevel(catalogue, 21 + i % 7);
        EXPECT_GE(index, 5);
        EXPECT_LE(index, 19);
        drawn.insert(index);
    }
    // With even draws, the chance that 300 of them leave out one of 15 maps is about 15 ×
    // (14/15)^300, far below one in a million.
    EXPECT_EQ(drawn.size(), 15u);  // every map from 5 to 19 comes up
}

TEST_F(ResourcesManagerTest, TheChosenMapIsKeptUntilAWinClearsIt) {
    WriteMaps({0, 1, 2, 3});
    ResourcesManager* catalogue = MakeCatalogue(1);
    // Level 25 is past the four maps and the first is skipped, so the draw is 1, 2 or 3. It can't
    // be 0, which lets the last check tell a new choice from the kept one.
    int first = IndexForLevel(catalogue, 25);
    for (int retry = 0; retry < 10; ++retry) EXPECT_EQ(IndexForLevel(catalogue, 25), first);
    EXPECT_EQ(IndexForLevel(catalogue, 1), first);  // even across a level change
    catalogue->mapLast = nullptr;
    EXPECT_EQ(IndexForLevel(catalogue, 1), 0);
}

TEST_F(ResourcesManagerTest, IndicesWrapAndAMissingTemplateGivesNone) {
    WriteMaps({0, 1, 2});
    ResourcesManager* catalogue = MakeCatalogue(0);
    // With three maps, 4 wraps to 1 and -1 to 2. The C++ remainder of -1 by 3 is -1, so negative
    // indices need more than a plain %.
    EXPECT_EQ(catalogue->_GetMap(4), catalogue->_GetMap(1));
    EXPECT_EQ(catalogue->_GetMap(-1), catalogue->_GetMap(2));
    fs::remove(root / "Maps" / "Map2.json");
    // Templates already loaded are dropped, so that Map2 can't still be served from memory after
    // its file is deleted.
    Platform::Resources::UnloadAll();
    ResourcesManager* fresh = MakeCatalogue(0);
    EXPECT_EQ(fresh->numberMaps, 2);
    fresh->numberMaps = 3;  // content that claims a map it does not ship
    // Level 3 asks for index 2, which the raised count allows but no file backs.
    EXPECT_EQ(IndexForLevel(fresh, 3), -1);
    EXPECT_EQ(fresh->mapLast, nullptr);  // so the next call tries again
}

TEST_F(ResourcesManagerTest, TheShippedContentCountsEveryNumberedMap) {
    // Replaces the root chosen in SetUp. TearDown still deletes only the temporary folder, since
    // the root member is unchanged.
    Platform::Resources::SetRoot(MT_SOURCE_RESOURCES);
    int onDisk = 0;
    // Counts up from 0 to the first absent number, the same rule the catalogue follows, so the
    // test holds when maps are added at the end.
    while (fs::exists(fs::path(MT_SOURCE_RESOURCES) / "Maps" / ("Map" + std::to_string(onDisk) + ".json")))
        ++onDisk;
    ASSERT_GE(onDisk, 1);
    EXPECT_EQ(MakeCatalogue(0)->numberMaps, onDisk);
}

}  // namespace
}  // namespace Brisela::Testing
