// The process-wide store: a memory store until one is installed, then the installed one.
#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

namespace Brisela::Platform {
namespace {

// Checks which object KeyValueStore::Current hands out before and after SetCurrent. The choice is
// shared by the whole process, so the fixture passes null before and after each test to keep an
// installed store from leaking into the next one.
class CurrentStore : public ::testing::Test {
  protected:
    void SetUp() override { KeyValueStore::SetCurrent(nullptr); }
    void TearDown() override { KeyValueStore::SetCurrent(nullptr); }
};

TEST_F(CurrentStore, WithoutOneInstalledIsAWorkingMemoryStore) {
    KeyValueStore& store = KeyValueStore::Current();
    EXPECT_NE(dynamic_cast<MemoryStore*>(&store), nullptr);
    store.SetInt("level", 3);
    // Repeated calls must give the same object, or the value just set would be lost.
    EXPECT_EQ(&KeyValueStore::Current(), &store);
    EXPECT_EQ(KeyValueStore::Current().GetInt("level", 0), 3);
}

TEST_F(CurrentStore, SetCurrentReplacesTheStore) {
    KeyValueStore::Current().SetInt("level", 3);
    auto installed = std::make_unique<MemoryStore>();
    // Kept for the comparison, because the unique_ptr is null after the move.
    MemoryStore* raw = installed.get();
    KeyValueStore::SetCurrent(std::move(installed));

    EXPECT_EQ(&KeyValueStore::Current(), raw);
    // Values in the earlier store are not carried over.
    EXPECT_FALSE(KeyValueStore::Current().HasKey("level"));
    KeyValueStore::Current().SetString("name", "Ada");
    EXPECT_EQ(raw->GetString("name", ""), "Ada");
}

}  // namespace
}  // namespace Brisela::Platform
