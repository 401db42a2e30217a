// The SQLite store's own promises: where its file goes, how values sit in it, and that keys
// never reach SQL as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/store/SqliteHandle.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace Brisela::Platform {
namespace {

using Testing::TempFolder;

// Writes through a store in a temporary folder, lets it go out of scope, then looks at the file
// again through a second store or a raw SqliteDb. What the second look finds must therefore have
// come from disk. The raw connection is also used to plant rows that the typed setters would not
// write.
TEST(SqliteStore, CreatesMissingFoldersAndKeepsValuesAcrossReopen) {
    TempFolder folder;
    const std::string path = folder.File("saves/player one/store.db");
    {
        SqliteStore store(path);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.path(), path);
        store.SetInt("level", 12);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("level", 0), 12);
}

TEST(SqliteStore, StoresEachKindAsItsSqlType) {
    TempFolder folder;
    const std::string path = folder.File("store.db");
    {
        SqliteStore store(path);
        store.SetInt("i", 1);
        store.SetFloat("f", 0.5f);
        store.SetString("s", "");
    }
    SqliteDb db;
    ASSERT_TRUE(db.Open(path, OpenMode::ReadWrite));
    // typeof reports the type SQLite holds for each value, so a float saved as text would show
    // here even if the getter converted it back.
    SqliteStatement rows = db.Prepare("SELECT key, typeof(value) FROM kv");
    ASSERT_TRUE(rows);
    std::map<std::string, std::string> types;
    while (rows.Step() == StepResult::Row) types[rows.ColumnText(0)] = rows.ColumnText(1);
    // Comparing whole maps also fails on a stray or missing row. The empty string must stay text
    // and not turn into null.
    const std::map<std::string, std::string> expected = {
        {"i", "integer"}, {"f", "real"}, {"s", "text"}};
    EXPECT_EQ(types, expected);
}

TEST(SqliteStore, KeysThatLookLikeSqlAreJustKeys) {
    TempFolder folder;
    const std::string path = folder.File("store.db");
    const std::vector<std::string> keys = {"'; DROP TABLE kv; --", "x' OR '1'='1", "kv", "a\"b",
                                           "?1"};
    {
        SqliteStore store(path);
        store.SetInt("keep", 1);
        for (const auto& key : keys) store.SetString(key, "value of " + key);
        // A DELETE built by pasting this key into SQL would match every row.
        store.DeleteKey("x' OR '1'='1");
    }
    ScopedLogCapture log;
    SqliteStore store(path);
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
    // This row shows that neither the DROP TABLE key nor the DELETE touched the other rows.
    EXPECT_EQ(store.GetInt("keep", 0), 1);
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        if (key == "x' OR '1'='1") {
            EXPECT_FALSE(store.HasKey(key));
        } else {
            EXPECT_EQ(store.GetString(key, ""), "value of " + key);
        }
    }
}

TEST(SqliteStore, RowsItCannotReadAreSkippedWithOneWarning) {
    TempFolder folder;
    const std::string path = folder.File("store.db");
    { SqliteStore(path).SetInt("good", 5); }
    {
        SqliteDb db;
        ASSERT_TRUE(db.Open(path, OpenMode::ReadWrite));
        // The first row has a kind the store does not know, the second holds text under an integer
        // kind, and the third is 2^40, above the int32_t maximum of 2147483647.
        ASSERT_TRUE(
            db.Exec("INSERT INTO kv VALUES('unknown kind', 9, 1);"
                    "INSERT INTO kv VALUES('int as text', 0, 'five');"
                    "INSERT INTO kv VALUES('int too big', 0, 1099511627776);"))
            << db.ErrorMessage();
    }

    ScopedLogCapture log;
    SqliteStore store(path);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
    ASSERT_EQ(log.sink().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("has 3 entries of unknown kind or value"));
    EXPECT_EQ(store.GetInt("good", 0), 5);
    EXPECT_FALSE(store.HasKey("unknown kind"));
    EXPECT_EQ(store.GetString("int as text", "<none>"), "<none>");
    // The default must come back, not a truncated number: the low 32 bits of 2^40 are 0, so a
    // plain cast would give 0 here.
    EXPECT_EQ(store.GetInt("int too big", -1), -1);
    // Unreadable rows alone must not make the store set the database aside under a .corrupt- name.
    for (const auto& name : folder.List()) EXPECT_EQ(name.find(".corrupt-"), std::string::npos);
}

}  // namespace
}  // namespace Brisela::Platform
