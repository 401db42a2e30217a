// Behaviour every store must share, run against the memory store and the SQLite store; the
// SQLite runs also reopen the file, so values are checked as read back from disk.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace Brisela::Platform {
namespace {

using Testing::Put;
using Testing::TempFolder;

// Runs one set of typed tests over two backends, each offering Open, Reopen and a store pointer.
// The fixture opens the backend, hands the tests the plain KeyValueStore interface, and at the end
// requires that no warning or error was logged. Tests write first, then read in two passes with a
// Reopen between them, so the second pass sees what a fresh SQLite store loads from its file.
// ExpectHolds is the shared check for one entry.
struct MemoryBackend {
    void Open() { store = std::make_unique<MemoryStore>(); }
    // A memory store has no file to reopen: the same object is asked again.
    void Reopen() {}
    std::unique_ptr<MemoryStore> store;
};

struct SqliteBackend {
    void Open() {
        store = std::make_unique<SqliteStore>(folder.File("store.db"));
        // A store that had fallen back to memory would pass many checks without touching the disk,
        // so this is asserted first.
        ASSERT_TRUE(store->persistent());
    }
    void Reopen() {
        // The old store must be gone before the new one is made. Assigning straight away in Open
        // would construct the new store while the old still had the file open.
        store.reset();
        Open();
    }
    // Declared before the store, so it is destroyed after it and the folder outlasts the open
    // file.
    TempFolder folder;
    std::unique_ptr<SqliteStore> store;
};

template <typename Backend>
class KeyValueStoreContract : public ::testing::Test {
  protected:
    void SetUp() override { _backend.Open(); }
    void TearDown() override {
        // Destroying the store before the counts are read lets messages from its destructor fail
        // the test too.
        _backend.store.reset();
        EXPECT_EQ(_log.sink().Count(LogLevel::Error), 0);
        EXPECT_EQ(_log.sink().Count(LogLevel::Warning), 0);
    }
    KeyValueStore& store() { return *_backend.store; }
    void Reopen() { _backend.Reopen(); }

  private:
    ScopedLogCapture _log;  // declared first so it also hears the store's destructor
    Backend _backend;
};

// Names the typed suites Memory and Sqlite in the test output in place of bare indexes.
struct BackendNames {
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreContract, Backends, BackendNames);

// None of the tests store these three values, so getting one back means that the store used the
// default.
constexpr int32_t kIntDefault = 424242;
constexpr float kFloatDefault = -4242.5f;
const std::string kStringDefault = "<default>";

// The entry under key is exactly value, and reads of the two other kinds give the defaults.
void ExpectHolds(const KeyValueStore& store, const std::string& key, const StoreValue& value) {
    EXPECT_TRUE(store.HasKey(key));
    // At most one of the three pointers is non-null; the other two kinds must then read as their
    // defaults.
    const auto* number = std::get_if<int32_t>(&value);
    const auto* real = std::get_if<float>(&value);
    const auto* text = std::get_if<std::string>(&value);
    EXPECT_EQ(store.GetInt(key, kIntDefault), number ? *number : kIntDefault);
    // Compares bits because -0.0f == 0.0f holds, so a plain comparison would miss a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key, kFloatDefault)),
              std::bit_cast<uint32_t>(real ? *real : kFloatDefault));
    EXPECT_EQ(store.GetString(key, kStringDefault), text ? *text : kStringDefault);
}

struct RoundTrip {
    const char* label;
    std::string key;
    StoreValue value;
};

// Each case has its own key, since all of them are written before any is read. The strings aim at
// text handling that stops at a NUL, re-encodes bytes or pastes values into SQL.
std::vector<RoundTrip> RoundTrips() {
    using Float = std::numeric_limits<float>;
    std::string allBytes;
    // Includes byte 0 and bytes that are not valid UTF-8.
    for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
    return {
        {"zero", "int.zero", int32_t{0}},
        {"negative int", "int.negative", int32_t{-1}},
        {"int min", "int.min", std::numeric_limits<int32_t>::min()},
        {"int max", "int.max", std::numeric_limits<int32_t>::max()},
        {"one tenth", "float.tenth", 0.1f},
        {"negative float", "float.negative", -273.15f},
        {"negative zero", "float.negzero", -0.0f},
        {"smallest subnormal", "float.denorm", Float::denorm_min()},
        {"smallest normal", "float.min", Float::min()},
        {"largest float", "float.max", Float::max()},
        {"infinity", "float.inf", -Float::infinity()},
        {"empty string", "string.empty", std::string()},
        {"unicode", "string.unicode", std::string("モンスター 🐉 Ñandú")},
        {"SQL text", "string.sql", std::string("'; DROP TABLE kv; --")},
        {"quotes", "string.quotes", std::string("say \"hi\", it's")},
        {"every byte value", "string.bytes", allBytes},
        {"long string", "string.long", std::string(100000, 'x')},
        {"empty key", "", int32_t{5}},
        {"unicode key", "音量 🎵", 0.5f},
        {"key with NUL", std::string("a\0b", 3), std::string("nul")},
    };
}

TYPED_TEST(KeyValueStoreContract, ValuesReadBackExactlyAndOnlyAsTheirKind) {
    // All entries go in first, so the reads also show that no key disturbs another.
    for (const RoundTrip& c : RoundTrips()) Put(this->store(), c.key, c.value);
    for (int pass = 0; pass < 2; ++pass) {
        for (const RoundTrip& c : RoundTrips()) {
            SCOPED_TRACE(std::string(c.label) + (pass ? " after reopen" : ""));
            ExpectHolds(this->store(), c.key, c.value);
        }
        // Pass 0 reads the live store and pass 1 the reopened one; the reopen after pass 1 is not
        // read from.
        this->Reopen();
    }
}

TYPED_TEST(KeyValueStoreContract, MissingKeyReadsAsDefault) {
    EXPECT_FALSE(this->store().HasKey("absent"));
    EXPECT_EQ(this->store().GetInt("absent", kIntDefault), kIntDefault);
    EXPECT_EQ(this->store().GetFloat("absent", kFloatDefault), kFloatDefault);
    EXPECT_EQ(this->store().GetString("absent", kStringDefault), kStringDefault);
}

TYPED_TEST(KeyValueStoreContract, NanStaysNan) {
    this->store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    this->Reopen();
    // NaN equals nothing, itself included, so it needs isnan and cannot use ExpectHolds; the exact
    // bits are not checked.
    EXPECT_TRUE(std::isnan(this->store().GetFloat("nan", 1.0f)));
    EXPECT_EQ(this->store().GetInt("nan", kIntDefault), kIntDefault);
}

TYPED_TEST(KeyValueStoreContract, WritingAnotherKindReplacesTheEntry) {
    const std::vector<std::pair<const char*, StoreValue>> samples = {
        {"int", int32_t{7}}, {"float", 2.5f}, {"string", std::string("seven")}};
    for (const auto& [fromName, from] : samples) {
        for (const auto& [toName, to] : samples) {
            // Each ordered pair gets its own key, such as "int->float", giving nine keys with the
            // three same-kind rewrites.
            std::string key = std::string(fromName) + "->" + toName;
            Put(this->store(), key, from);
            Put(this->store(), key, to);
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [fromName, from] : samples) {
            for (const auto& [toName, to] : samples) {
                std::string key = std::string(fromName) + "->" + toName;
                SCOPED_TRACE(key + (pass ? " after reopen" : ""));
                // Only the second value may remain: after "int->float", GetInt must give its
                // default and GetFloat 2.5.
                ExpectHolds(this->store(), key, to);
            }
        }
        this->Reopen();
    }
}

TYPED_TEST(KeyValueStoreContract, DeleteKeyRemovesOnlyThatKey) {
    this->store().SetInt("a", 1);
    this->store().SetString("b", "two");
    this->store().SetFloat("c", 3.0f);
    this->store().DeleteKey("a");
    // Deleting a key that does not exist must do nothing and log nothing.
    this->store().DeleteKey("never-set");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "after reopen" : "before reopen");
        EXPECT_FALSE(this->store().HasKey("a"));
        EXPECT_EQ(this->store().GetInt("a", kIntDefault), kIntDefault);
        ExpectHolds(this->store(), "b", std::string("two"));
        ExpectHolds(this->store(), "c", 3.0f);
        this->Reopen();
    }
}

TYPED_TEST(KeyValueStoreContract, DeleteAllEmptiesTheStoreAndItStaysWritable) {
    this->store().SetInt("a", 1);
    this->store().SetString("b", "two");
    this->store().DeleteAll();
    // Reopening straight after the wipe shows that the deletion itself was saved, before any later
    // write.
    this->Reopen();
    EXPECT_FALSE(this->store().HasKey("a"));
    EXPECT_FALSE(this->store().HasKey("b"));

    this->store().SetInt("a", 9);
    this->Reopen();
    ExpectHolds(this->store(), "a", int32_t{9});
    // The new write must not bring back entries from before the wipe.
    EXPECT_FALSE(this->store().HasKey("b"));
}

}  // namespace
}  // namespace Brisela::Platform
