// The store facade: physical keys, the bool encoding, whole-store deletion, and structured values
// as JSON text, with bad stored text or unwritable data failing loudly and losing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/MemoryStore.h"
#include "services/ADataManager.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {
namespace {

using Json = nlohmann::ordered_json;

// The tests write through the facade and inspect the store below it, or the other way round, so
// the stored form is checked and not just a round trip. The facade appends "1" to a logical key,
// which is why direct store access uses "LEVEL1" where the facade is given "LEVEL". The failure
// tests store a known text, make the failing call, then read the text back to show that it
// survived.
class ServicesStoreFacade : public EngineFixture {
protected:
    static Platform::MemoryStore& Store() {
        // The cast is unchecked: it is valid only while the current store is a MemoryStore.
        return static_cast<Platform::MemoryStore&>(Platform::KeyValueStore::Current());
    }
    static std::vector<std::string> StoredKeys() {
        std::vector<std::string> keys;
        Store().ForEach([&](const std::string& k, const Platform::StoreValue&) { keys.push_back(k); });
        // Sorted so that expected lists do not depend on the order in which ForEach visits the
        // keys.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(ServicesStoreFacade, LogicalKeysAreStoredWithTheDataVersionAppended) {
    EXPECT_EQ(ADataManager::GetKey("LEVEL"), "LEVEL1");
    ADataManager::SetInt("LEVEL", 7);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"LEVEL1"});
    EXPECT_EQ(Store().GetInt("LEVEL1", 0), 7);
    EXPECT_FALSE(Store().HasKey("LEVEL"));
    // Takes the logical key too, and so removes "LEVEL1".
    ADataManager::DeleteKey("LEVEL");
    EXPECT_TRUE(StoredKeys().empty());
}

TEST_F(ServicesStoreFacade, BoolIsTrueOnlyForAStoredOne) {
    struct Case {
        std::optional<int32_t> stored;
        bool defaultValue;
        bool expected;
    };
    // The default counts only when nothing is stored. 2 and -1 read as false even with a default
    // of true, so a plain nonzero test would fail here.
    const Case cases[] = {
        {0, true, false},   {1, false, true},   {2, true, false}, {-1, true, false},
        {std::nullopt, true, true}, {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        ADataManager::DeleteKey("FLAG");
        // Written straight to the store, because SetBool can write only 1 and 0. "FLAG1" is the
        // entry that the facade calls "FLAG".
        if (c.stored) Store().SetInt("FLAG1", *c.stored);
        EXPECT_EQ(ADataManager::GetBool("FLAG", c.defaultValue), c.expected)
            << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default "
            << c.defaultValue;
        EXPECT_EQ(ADataManager::HasKey("FLAG"), c.stored.has_value()) << "a read never writes";
    }
}

TEST_F(ServicesStoreFacade, SetBoolWritesTheIntegersOneAndZero) {
    ADataManager::SetBool("SOUND", true);
    // The default of -1 is neither 1 nor 0, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(ADataManager::GetInt("SOUND", -1), 1);
    ADataManager::SetBool("SOUND", false);
    EXPECT_EQ(ADataManager::GetInt("SOUND", -1), 0);
    // The default is true, so false can only come from the stored 0.
    EXPECT_FALSE(ADataManager::GetBool("SOUND", true));
}

TEST_F(ServicesStoreFacade, AnEmptyStringIsAStoredValue) {
    EXPECT_FALSE(ADataManager::HasKey("NAME"));
    ADataManager::SetString("NAME", "");
    EXPECT_TRUE(ADataManager::HasKey("NAME"));
    EXPECT_EQ(ADataManager::GetString("NAME", "fallback"), "");
}

TEST_F(ServicesStoreFacade, DeleteAllClearsOnlyWhenForcedAndThenClearsEveryWriter) {
    ADataManager::SetInt("LEVEL", 4);
    ADataManager::SetString("NAME", "Ada");
    // Put in past the facade and without the version suffix, so a deletion that went by the
    // facade's own keys would leave it behind.
    Store().SetInt("written-by-someone-else", 9);

    ADataManager::DeleteAll(false);
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"LEVEL1", "NAME1", "written-by-someone-else"}));

    ADataManager::DeleteAll(true);
    EXPECT_TRUE(StoredKeys().empty());
    EXPECT_EQ(ADataManager::GetInt("LEVEL", -1), -1);
}

TEST_F(ServicesStoreFacade, AnAbsentObjectParsesTheDefaultTextAndStoresNothing) {
    // The default is JSON text and is parsed like stored text: "{}" becomes an empty map. It is
    // not written back.
    auto revenue = ADataManager::GetObject<std::map<std::string, double>>("REVENUE", "{}");
    EXPECT_TRUE(revenue.empty());
    EXPECT_FALSE(ADataManager::HasKey("REVENUE"));

    // 0.25 is exact in binary, so the text and the value read back can be compared without a
    // tolerance.
    ADataManager::SetObject("REVENUE", std::map<std::string, double>{{"banner", 0.25}});
    EXPECT_EQ(ADataManager::GetString("REVENUE", ""), R"({"banner":0.25})");
    EXPECT_EQ((ADataManager::GetObject<std::map<std::string, double>>("REVENUE", "{}")),
              (std::map<std::string, double>{{"banner", 0.25}}));
}

TEST_F(ServicesStoreFacade, ArraysRoundTripInOrder) {
    // The repeated 5 shows that duplicates are kept as well as order.
    ADataManager::SetArray<int>("SCORES", {5, -2, 5});
    EXPECT_EQ(ADataManager::GetString("SCORES", ""), "[5,-2,5]");
    EXPECT_EQ(ADataManager::GetArray<int>("SCORES", "[]"), (std::vector<int>{5, -2, 5}));
    EXPECT_TRUE(ADataManager::GetArray<int>("ABSENT", "[]").empty());
}

TEST_F(ServicesStoreFacade, DictionariesAreStoredAsItemPairsAndReadBack) {
    const std::map<std::string, int> counts{{"dragon", 3}, {"bat", 1}};
    ADataManager::SetDictionary("COUNTS", counts);
    // Both sides are parsed, so spacing does not matter, but the order of the pairs does. "bat"
    // comes first because std::map sorts by key, whatever order the initializer used.
    EXPECT_EQ(Json::parse(ADataManager::GetString("COUNTS", "")),
              Json::parse(R"([{"Item1":"bat","Item2":1},{"Item1":"dragon","Item2":3}])"));
    EXPECT_EQ((ADataManager::GetDictionary<std::string, int>("COUNTS", "[]")), counts);

    // Keys need not be strings: a list of pairs can hold them, while a JSON object's member names
    // must be strings.
    const std::map<int, std::string> names{{2, "two"}, {-1, "minus one"}};
    ADataManager::SetDictionary("NAMES", names);
    EXPECT_EQ((ADataManager::GetDictionary<int, std::string>("NAMES", "[]")), names);

    ADataManager::SetDictionary("EMPTY", std::map<std::string, int>{});
    EXPECT_EQ(ADataManager::GetString("EMPTY", ""), "[]");
    EXPECT_TRUE((ADataManager::GetDictionary<std::string, int>("ABSENT", "[]").empty()));
}

TEST_F(ServicesStoreFacade, StoredTextThatIsNotTheAskedShapeThrowsAndStaysStored) {
    struct Case {
        const char* what;
        std::string stored;
        std::function<void()> read;
    };
    // Some rows are not valid JSON at all. Others parse well but have the wrong shape, such as a
    // number list for a map or a pair lacking Item2.
    const Case cases[] = {
        {"truncated object", R"({"banner": 0.2)",
         [] { ADataManager::GetObject<std::map<std::string, double>>("DATA", "{}"); }},
        {"not JSON at all", "banner=0.2",
         [] { ADataManager::GetObject<std::map<std::string, double>>("DATA", "{}"); }},
        {"an array for a map", "[1,2]",
         [] { ADataManager::GetObject<std::map<std::string, double>>("DATA", "{}"); }},
        {"text in an int array", R"(["a"])", [] { ADataManager::GetArray<int>("DATA", "[]"); }},
        {"truncated dictionary", R"([{"Item1":"a",)",
         [] { ADataManager::GetDictionary<std::string, int>("DATA", "[]"); }},
        {"pair without Item2", R"([{"Item1":"a"}])",
         [] { ADataManager::GetDictionary<std::string, int>("DATA", "[]"); }},
        {"object instead of pairs", R"({"a":1})",
         [] { ADataManager::GetDictionary<std::string, int>("DATA", "[]"); }},
    };
    for (const Case& c : cases) {
        ADataManager::SetString("DATA", c.stored);
        // The base class of the JSON library's exceptions, so it accepts a parse error as well as
        // a wrong type or a missing member.
        EXPECT_THROW(c.read(), nlohmann::json::exception) << c.what;
        // Read as a plain string, which needs no parsing, so the bad text can still be fetched as
        // it was.
        EXPECT_EQ(ADataManager::GetString("DATA", ""), c.stored) << c.what;
    }
}

TEST_F(ServicesStoreFacade, ADictionaryWithARepeatedKeyThrowsNamingIt) {
    const std::string stored = R"([{"Item1":"bat","Item2":1},{"Item1":"bat","Item2":2}])";
    ADataManager::SetString("COUNTS", stored);
    // A try block and not EXPECT_THROW, since the message is checked too. The text is valid JSON
    // with well-formed pairs, so this error is a std::invalid_argument and not one of the JSON
    // library's own.
    try {
        ADataManager::GetDictionary<std::string, int>("COUNTS", "[]");
        FAIL() << "a repeated key was accepted";
    } catch (const std::invalid_argument& e) {
        // The message must quote the repeated key and, below, give the physical key with its
        // suffix, so the entry can be found in the store.
        EXPECT_NE(std::string(e.what()).find("\"bat\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("COUNTS1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ADataManager::GetString("COUNTS", ""), stored);
}

TEST_F(ServicesStoreFacade, DataThatCannotBeWrittenAsJsonThrowsAndKeepsTheStoredValue) {
    // The byte 0xff cannot occur in UTF-8, and the JSON library throws a type_error when asked to
    // write such a string as text.
    const std::string invalidUtf8 = "\xff";
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // The bad string is tried in each place a string can sit. In the array a good element comes
    // first, so the failure arrives when part of the data has already been accepted.
    const Case cases[] = {
        {"object", [&] { ADataManager::SetObject("DATA", std::map<std::string, std::string>{{"k", invalidUtf8}}); }},
        {"array", [&] { ADataManager::SetArray<std::string>("DATA", {"fine", invalidUtf8}); }},
        {"dictionary value", [&] { ADataManager::SetDictionary("DATA", std::map<int, std::string>{{1, invalidUtf8}}); }},
        {"dictionary key", [&] { ADataManager::SetDictionary("DATA", std::map<std::string, int>{{invalidUtf8, 1}}); }},
    };
    for (const Case& c : cases) {
        ADataManager::SetString("DATA", R"({"kept":true})");
        EXPECT_THROW(c.write(), nlohmann::json::type_error) << c.what;
        // The text must be complete before the store is touched; writing or deleting first would
        // lose the old value when the conversion throws.
        EXPECT_EQ(ADataManager::GetString("DATA", ""), R"({"kept":true})") << c.what;
    }
}

}  // namespace
}  // namespace Brisela::Testing
