// Level progress, the player name and the character unlock flags, all through the store.
#include <gtest/gtest.h>

#include "game/flow/DataManager.h"
#include "services/ADataManager.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {
namespace {

class DataManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data = Create("Progress")->AddComponent<DataManager>();
    }
    DataManager* data = nullptr;
};

TEST_F(DataManagerTest, FreshInstallDefaults) {
    EXPECT_EQ(data->GetLevel(), 1);
    EXPECT_EQ(data->GetPseudo(), "Player");
    EXPECT_EQ(data->GetNumCharacter(), -1);
    // Checked after the getters have run: reading a default level must not write it to the store.
    EXPECT_FALSE(ADataManager::HasKey(DataManager::LEVEL));
}

TEST_F(DataManagerTest, NextAndPreviousLevel) {
    struct Case {
        int stored, next, previous;
    };
    // The next level is plain addition, even from -3 to -2, while the previous level stops at 1:
    // from 1 it stays, and from -3 it rises to 1.
    for (Case c : {Case{1, 2, 1}, Case{5, 6, 4}, Case{-3, -2, 1}}) {
        ADataManager::SetInt(DataManager::LEVEL, c.stored);
        EXPECT_EQ(data->GetLevel(), c.stored);  // a level edited from outside reads unchanged
        EXPECT_EQ(data->NextLevel(), c.next);
        // Stored again so that the step back starts from the case's own level, not from the result
        // of NextLevel.
        ADataManager::SetInt(DataManager::LEVEL, c.stored);
        EXPECT_EQ(data->PrevLevel(), c.previous);
        EXPECT_EQ(ADataManager::GetInt("LEVEL", 0), c.previous) << "written under LEVEL1";
    }
}

TEST_F(DataManagerTest, CharacterZeroIsAlwaysUnlocked) {
    EXPECT_FALSE(data->IsUnlockNumCharacter(3));
    // The fallback is 0, so a 1 here proves that the flag is really stored, though only character
    // 3 was asked about.
    EXPECT_EQ(ADataManager::GetInt("NUMCHARACTER0", 0), 1);
    EXPECT_TRUE(data->IsUnlockNumCharacter(0));
    // The number goes into the key as it is, sign included, with no range check.
    data->UnlockNumCharacter(-2);
    EXPECT_EQ(ADataManager::GetInt("NUMCHARACTER-2", 0), 1);
    data->SetPseudo("Ada");
    data->SetNumCharacter(3);
    EXPECT_EQ(data->GetPseudo(), "Ada");
    EXPECT_EQ(data->GetNumCharacter(), 3);
}

}  // namespace
}  // namespace Brisela::Testing
