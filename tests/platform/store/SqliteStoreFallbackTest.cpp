// When the store file cannot be written: one error, the game keeps reading and writing from
// memory, and nothing on disk is changed or lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/store/SqliteHandle.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace Brisela::Platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Testing::ReadBytes;
using Testing::RunningAsRoot;
using Testing::TempFolder;
using Testing::WriteBytes;

// Puts a store into places it cannot write to and checks that it turns to memory with a single
// error. Most tests block the path or its permissions, open the store under a log capture, run the
// shared ExpectWorksFromMemory check, then compare what is on disk with what was there before. The
// last test covers the other kind of failure, where the file opens normally but single writes fail
// for a while.
void ExpectWorksFromMemory(SqliteStore& store) {
    EXPECT_FALSE(store.persistent());
    store.SetInt("volume", 4);
    store.SetString("name", "Ada");
    EXPECT_EQ(store.GetInt("volume", 0), 4);
    EXPECT_EQ(store.GetString("name", ""), "Ada");
    store.DeleteKey("name");
    EXPECT_FALSE(store.HasKey("name"));
    // Saving without a usable file must be harmless; callers compare the error count afterwards.
    store.Save();
}

TEST(SqliteStoreFallback, FolderThatCannotBeMadeFallsBackToMemory) {
    // A file where the folder should be stops even root.
    TempFolder folder;
    WriteBytes(folder.File("saves"), "not a folder");
    const std::string path = folder.File("saves/store.db");

    ScopedLogCapture log;
    SqliteStore store(path);
    ASSERT_EQ(log.sink().Count(LogLevel::Error), 1);
    // The message must give the full path in quotes.
    EXPECT_THAT(log.sink().entries.back().message, HasSubstr("'" + path + "'"));
    ExpectWorksFromMemory(store);
    EXPECT_EQ(ReadBytes(folder.File("saves")), "not a folder");
    // Still 1 after the writes, the delete and the Save, so the failure is reported once and not
    // per call.
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
}

TEST(SqliteStoreFallback, ReadOnlyFolderFallsBackToMemory) {
    if (RunningAsRoot()) GTEST_SKIP() << "root ignores folder permissions";
    TempFolder folder;
    fs::create_directory(folder.File("locked"));
    // Read and execute let the folder be listed and entered, but no file can be created in it.
    fs::permissions(folder.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string path = folder.File("locked/store.db");

    ScopedLogCapture log;
    SqliteStore store(path);
    ASSERT_EQ(log.sink().Count(LogLevel::Error), 1);
    EXPECT_THAT(log.sink().entries.back().message, HasSubstr("'" + path + "'"));
    ExpectWorksFromMemory(store);
    // A failed open must leave no partial database behind.
    EXPECT_TRUE(fs::is_empty(folder.File("locked")));
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
}

TEST(SqliteStoreFallback, StoreInReadOnlyFolderIsReadButNotChanged) {
    if (RunningAsRoot()) GTEST_SKIP() << "root ignores folder permissions";
    TempFolder folder;
    const std::string path = folder.File("store.db");
    { SqliteStore(path).SetInt("level", 7); }
    const std::string original = ReadBytes(path);
    // The file itself stays writable here. The folder is what blocks it, as SQLite has to create
    // its journal beside the database.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);

    ScopedLogCapture log;
    {
        SqliteStore store(path);
        ASSERT_EQ(log.sink().Count(LogLevel::Error), 1);
        EXPECT_THAT(log.sink().entries.back().message, HasSubstr("cannot be written"));
        // Checked before ExpectWorksFromMemory, to show that the old contents were loaded even
        // though the store is not persistent.
        EXPECT_EQ(store.GetInt("level", 0), 7);
        ExpectWorksFromMemory(store);
    }
    // Checked after the store is destroyed, so a late save or a leftover journal would show up
    // too.
    EXPECT_EQ(folder.List(), std::vector<std::string>{"store.db"});
    EXPECT_EQ(ReadBytes(path), original);
}

TEST(SqliteStoreFallback, ReadOnlyFileIsReadButNotChanged) {
    if (RunningAsRoot()) GTEST_SKIP() << "root ignores file permissions";
    TempFolder folder;
    const std::string path = folder.File("store.db");
    { SqliteStore(path).SetInt("level", 9); }
    // Here the file is locked and the folder is not, so replacing the file by a new one would
    // still be possible; the byte comparison below rules that out.
    fs::permissions(path, fs::perms::owner_read);
    const std::string original = ReadBytes(path);

    ScopedLogCapture log;
    {
        SqliteStore store(path);
        ASSERT_EQ(log.sink().Count(LogLevel::Error), 1);
        EXPECT_THAT(log.sink().entries.back().message, HasSubstr("read-only"));
        EXPECT_EQ(store.GetInt("level", 0), 9);
        ExpectWorksFromMemory(store);
    }
    EXPECT_EQ(ReadBytes(path), original);
}

TEST(SqliteStoreFallback, FailedWritesKeepTheirValuesAndAreSavedOnceWritingWorks) {
    TempFolder folder;
    const std::string path = folder.File("store.db");
    { SqliteStore(path).SetString("old", "stale"); }

    ScopedLogCapture log;
    {
        SqliteStore store(path);
        // Another connection holding the write lock makes every write of ours fail.
        SqliteDb other;
        // The store above is already open, so it starts out persistent and only its later writes
        // meet the lock.
        ASSERT_TRUE(other.Open(path, OpenMode::ReadWrite));
        // IMMEDIATE takes the write lock at once, while a plain BEGIN would wait until the first
        // write.
        ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE")) << other.ErrorMessage();

        store.SetInt("volume", 3);
        // A failed delete has to be remembered like a failed write, or "old" would return on the
        // next open.
        store.DeleteKey("old");
        store.SetFloat("music", 0.25f);
        // Three operations fail but only the first, on 'volume', is reported.
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
        EXPECT_THAT(log.sink().entries.back().message, HasSubstr("'volume'"));
        EXPECT_EQ(store.GetInt("volume", 0), 3);
        EXPECT_FALSE(store.HasKey("old"));

        ASSERT_TRUE(other.Exec("ROLLBACK"));
        // With the lock gone, Save must write out everything still pending, the delete included.
        store.Save();
    }
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);

    SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("volume", 0), 3);
    EXPECT_EQ(reopened.GetFloat("music", 0.0f), 0.25f);
    EXPECT_FALSE(reopened.HasKey("old"));
}

}  // namespace
}  // namespace Brisela::Platform
