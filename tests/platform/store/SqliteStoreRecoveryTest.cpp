// Opening a store file that is not a sound store: one error naming the file and the fault,
// the file kept aside byte for byte, and an empty store that works and persists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "platform/core/Log.h"
#include "platform/store/SqliteHandle.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace Brisela::Platform {
namespace {

using ::testing::HasSubstr;
using Testing::ReadBytes;
using Testing::TempFolder;
using Testing::WriteBytes;

// Makes several kinds of unusable store file and checks how opening a store deals with them.
// Garbage produces repeatable bytes from a seed, so a test can rebuild the expected contents of a
// moved file without keeping a copy. The table of bad files feeds one parameterised test, which
// opens the store, writes a value, inspects the folder and opens the store again. Two further
// tests cover companion files and name clashes.
std::string Garbage(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        // Unsigned overflow wraps by definition, so a given size and seed yield the same bytes on
        // every run.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// Goes through SqliteDb directly, so the file holds just the given SQL and not the tables a
// SqliteStore would create.
void MakeDatabase(const std::string& path, const char* sql) {
    SqliteDb db;
    ASSERT_TRUE(db.Open(path, OpenMode::Create));
    ASSERT_TRUE(db.Exec(sql)) << db.ErrorMessage();
}

// A sound store with enough rows to span several pages, then its later pages overwritten.
void MakeDamagedStore(const std::string& path) {
    {
        SqliteStore store(path);
        // 400 values of 200 bytes are 80,000 bytes, well above the 12,288 required below.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), Garbage(200, i));
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // The first 4096 bytes stay intact, so the file still opens as an SQLite database and the
    // fault is found only by the integrity check.
    bytes.replace(4096, bytes.size() - 4096, Garbage(bytes.size() - 4096, 7));
    WriteBytes(path, bytes);
}

struct BadFile {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* fault;  // what the error line must say is wrong
};

// Each row's fault text is different where the cause is, so a file turned down for the wrong
// reason fails the test.
const BadFile kBadFiles[] = {
    {"Garbage", [](const std::string& p) { WriteBytes(p, Garbage(8192, 1)); },
     "is not an SQLite database"},
    {"ShortText", [](const std::string& p) { WriteBytes(p, "volume=3\n"); },
     "is not an SQLite database"},
    {"ForeignKvTable",
     [](const std::string& p) {
         MakeDatabase(p, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2)");
     },
     "has a 'kv' table of the wrong shape (a, b)"},
    {"OtherDatabase",
     [](const std::string& p) { MakeDatabase(p, "CREATE TABLE scores(name TEXT, points INT)"); },
     "is a database of something else"},
    {"DamagedPages", MakeDamagedStore, "fails its integrity check"},
};

class SqliteStoreRecovery : public ::testing::TestWithParam<BadFile> {};

// Uses the name field as the test's suffix, so names may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(BadFiles, SqliteStoreRecovery, ::testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(SqliteStoreRecovery, KeepsTheFileAsideAndStartsEmpty) {
    TempFolder folder;
    const std::string path = folder.File("store.db");
    GetParam().make(path);
    // Read before the store opens, since opening moves the file away from this path.
    const std::string original = ReadBytes(path);

    {
        ScopedLogCapture log;
        SqliteStore store(path);
        ASSERT_EQ(log.sink().Count(LogLevel::Error), 1);
        const std::string& line = log.sink().entries.back().message;
        EXPECT_THAT(line, HasSubstr("'" + path + "'"));
        EXPECT_THAT(line, HasSubstr(GetParam().fault));
        // Text from SQLite or from the file must not split the log entry.
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one line, not several";
        EXPECT_TRUE(store.persistent());
        // Matters for DamagedPages, whose file did hold key0: nothing is to be salvaged from it.
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("volume", 3);
    }

    std::vector<std::string> files = folder.List();
    // Exactly the new store and the one kept aside, with no journal left over. The indexes below
    // rely on the plain name coming first.
    ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
    EXPECT_EQ(files[0], "store.db");
    // The suffix is eight digits, a T and six digits.
    EXPECT_TRUE(std::regex_match(files[1], std::regex(R"(store\.db\.corrupt-\d{8}T\d{6})")))
        << files[1];
    EXPECT_EQ(ReadBytes(folder.File(files[1])), original);

    ScopedLogCapture log;
    SqliteStore reopened(path);
    // The replacement must open without complaint, or each start would set another file aside.
    EXPECT_EQ(log.sink().entries.size(), 0u);
    EXPECT_EQ(reopened.GetInt("volume", 0), 3);
}

TEST(SqliteStoreRecoveryCompanions, JournalFilesTravelWithTheBadFile) {
    TempFolder folder;
    const std::string path = folder.File("store.db");
    // Three different seeds let the checks below tell which file ended up under which name.
    WriteBytes(path, Garbage(4096, 1));
    WriteBytes(path + "-wal", Garbage(4096, 2));
    WriteBytes(path + "-journal", Garbage(4096, 3));

    ScopedLogCapture log;
    { SqliteStore store(path); }

    std::vector<std::string> files = folder.List();
    auto aside = std::find_if(files.begin(), files.end(),
                              [](const std::string& f) { return f.ends_with("-journal"); });
    ASSERT_NE(aside, files.end()) << ::testing::PrintToString(files);
    // Cuts the 8 characters of "-journal" to get the name the main file was given.
    const std::string stem = folder.File(aside->substr(0, aside->size() - 8));
    EXPECT_THAT(stem, HasSubstr(".corrupt-"));
    EXPECT_EQ(ReadBytes(stem), Garbage(4096, 1));
    // The companions must keep their suffix after the same new stem, as SQLite finds them by the
    // database's name.
    EXPECT_EQ(ReadBytes(stem + "-wal"), Garbage(4096, 2));
    EXPECT_EQ(ReadBytes(stem + "-journal"), Garbage(4096, 3));
}

TEST(SqliteStoreRecoveryCompanions, SecondBadFileInTheSameSecondDoesNotReplaceTheFirst) {
    TempFolder folder;
    const std::string path = folder.File("store.db");
    ScopedLogCapture log;
    WriteBytes(path, Garbage(4096, 1));
    { SqliteStore store(path); }
    // Removes the sound store made by the first open, so the second bad file starts from a clean
    // path.
    std::filesystem::remove(path);
    WriteBytes(path, Garbage(4096, 2));
    { SqliteStore store(path); }

    std::vector<std::string> contents;
    for (const auto& name : folder.List()) {
        // Gathers whatever was set aside, without assuming how the second name avoids the first.
        if (name != "store.db") contents.push_back(ReadBytes(folder.File(name)));
    }
    // Both must survive in full. The check also holds if the clock ticks over between the two
    // opens, so the test does not depend on timing.
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre(Garbage(4096, 1), Garbage(4096, 2)));
}

}  // namespace
}  // namespace Brisela::Platform
