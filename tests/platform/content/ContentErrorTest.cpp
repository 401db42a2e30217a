// Malformed content: each fault logs one error naming the file, the object path and the field,
// the resource loads as null, and nothing else breaks.
#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/platform/content/ContentFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::GameObject;
using Platform::LogLevel;
using Platform::Resources;
using Platform::ScopedLogCapture;

// A valid template, used where a scene is expected, so that its kind is the only thing wrong with
// it.
constexpr const char* kCoinTemplate = R"({"kind": "template", "root": {"name": "Coin"}})";

// A template whose root "Root" has a child "Child" carrying `component` (a JSON object body).
std::string WithComponent(const std::string& component) {
    // The text is pasted in as it stands, so the argument must bring its own braces. Putting the
    // component on a child makes the error show a full path, "Root/Child", and not just the root's
    // name.
    return R"({"kind": "template", "root": {"name": "Root", "children": [
        {"name": "Child", "components": [)" +
           component + "]}]}}";
}

// The root is pasted unchecked, which lets a fault pass something that is not an object at all,
// such as 5.
std::string WithRoot(const std::string& root) {
    return R"({"kind": "template", "root": )" + root + "}";
}

// One malformed file and what its error has to say. The name must be unique, because it becomes
// the path and a failed path is not tried again during the run.
struct Fault {
    const char* name;  // also the file name, under Bad/
    std::string text;
    // Each fragment must occur somewhere in the message; their order and the words between them
    // are left free.
    std::vector<std::string> mentions;  // besides the file
    // Selects the type asked for: a Table when true, otherwise a GameObject.
    bool asset = false;
};

class ContentErrorTest : public ContentFixture {
protected:
    // The table is a local static, built on the first call and then shared. A new fault needs only
    // a row here, and it should hold a single mistake, since the test expects exactly one error.
    static const std::vector<Fault>& Faults() {
        // Some rows guard against lenient number parsing. "#-10000" and "# f f f" both have six
        // characters after the hash, so a length check alone passes them; each character must be a
        // hex digit. 5000000000 is a valid integer but exceeds the 32-bit maximum of 2147483647.
        // List elements count from 0, so the "x" in [1, "x"] is element 1. Components and assets
        // are separate sets of types: Table is unknown as a component, and Wired is unknown as an
        // asset.
        static const std::vector<Fault> faults = {
            {"Json", R"({"kind": "template", "root": {"name": "A",})", {"is not valid JSON"}},
            {"Empty", "", {"is not valid JSON"}},
            {"UnknownType", WithComponent(R"({"type": "Nope"})"),
             {"object \"Root/Child\"", "field \"type\"", "unknown component type \"Nope\""}},
            {"AssetAsComponent", WithComponent(R"({"type": "Table"})"),
             {"object \"Root/Child\"", "field \"type\"", "unknown component type \"Table\""}},
            {"TypeNotText", WithComponent(R"({"type": 4})"),
             {"object \"Root/Child\"", "field \"components\"", "needs a \"type\""}},
            {"UnknownField", WithComponent(R"({"type": "Wired", "cuont": 3})"),
             {"object \"Root/Child\"", "field \"cuont\"", "no such field in Wired"}},
            {"StateField", WithComponent(R"({"type": "Wired", "hits": 3})"),
             {"object \"Root/Child\"", "field \"hits\"", "no such field in Wired"}},
            {"TextForInt", WithComponent(R"({"type": "Wired", "count": "three"})"),
             {"object \"Root/Child\"", "field \"count\"", "expected an integer"}},
            {"FloatForInt", WithComponent(R"({"type": "Wired", "count": 1.5})"),
             {"field \"count\"", "expected an integer"}},
            {"IntTooBig", WithComponent(R"({"type": "Wired", "count": 5000000000})"),
             {"field \"count\"", "out of 32-bit range"}},
            {"NegativeUnsigned", WithComponent(R"({"type": "Wired", "mask": -1})"),
             {"field \"mask\"", "unsigned"}},
            {"BoolForFloat", WithComponent(R"({"type": "Wired", "speed": true})"),
             {"field \"speed\"", "expected a number"}},
            {"NumberForBool", WithComponent(R"({"type": "Wired", "flag": 1})"),
             {"field \"flag\"", "expected true or false"}},
            {"NumberForText", WithComponent(R"({"type": "Wired", "text": 1})"),
             {"field \"text\"", "expected a string"}},
            {"ShortVector", WithComponent(R"({"type": "Wired", "offset": [1, 2]})"),
             {"field \"offset\"", "expected an array of 3 numbers"}},
            {"BadHexColour", WithComponent(R"({"type": "Wired", "colour": "#12G456"})"),
             {"field \"colour\"", "colour"}},
            {"SignedHexColour", WithComponent(R"({"type": "Wired", "colour": "#-10000"})"),
             {"field \"colour\"", "colour"}},
            {"SpacedHexColour", WithComponent(R"({"type": "Wired", "colour": "# f f f"})"),
             {"field \"colour\"", "colour"}},
            {"ShortColour", WithComponent(R"({"type": "Wired", "colour": "#FFF"})"),
             {"field \"colour\"", "colour"}},
            {"BadListElement", WithComponent(R"({"type": "Wired", "numbers": [1, "x"]})"),
             {"field \"numbers\"", "element 1", "expected an integer"}},
            {"MissingObject",
             WithComponent(R"({"type": "Wired", "target": {"path": "Root/Nobody"}})"),
             {"object \"Root/Child\"", "field \"target\"", "no GameObject at", "Root/Nobody"}},
            {"MissingResource",
             WithComponent(R"({"type": "Wired", "target": {"resource": "Prefabs/Nowhere"}})"),
             {"field \"target\"", "Prefabs/Nowhere"}},
            {"WrongRefShape", WithComponent(R"({"type": "Wired", "target": 5})"),
             {"field \"target\"", "expected null"}},
            {"RefPathNotText", WithComponent(R"({"type": "Wired", "target": {"path": 5}})"),
             {"field \"target\"", "a path must be a string"}},
            {"WrongComponentAtPath",
             WithComponent(R"({"type": "Wired", "probe": {"path": "Root"}})"),
             {"field \"probe\"", "no Probe at"}},
            {"EnabledNotBool", WithComponent(R"({"type": "Probe", "enabled": 1})"),
             {"object \"Root/Child\"", "field \"enabled\"", "expected true or false"}},
            {"UnknownMember", WithRoot(R"({"name": "Root", "colour": [1, 2, 3]})"),
             {"object \"Root\"", "field \"colour\"", "unknown member"}},
            {"NamelessChild", WithRoot(R"({"name": "Root", "children": [{"active": true}]})"),
             {"object \"Root\"", "field \"name\""}},
            {"NumberForTag", WithRoot(R"({"name": "Root", "tag": 5})"),
             {"object \"Root\"", "field \"tag\""}},
            {"TextForLayer", WithRoot(R"({"name": "Root", "layer": "front"})"),
             {"object \"Root\"", "field \"layer\""}},
            {"FloatForLayer", WithRoot(R"({"name": "Root", "layer": 1.5})"),
             {"object \"Root\"", "field \"layer\"", "expected an integer"}},
            {"BadPosition", WithRoot(R"({"name": "Root", "position": "here"})"),
             {"object \"Root\"", "field \"position\"", "expected an array of 3 numbers"}},
            {"ActiveNotBool", WithRoot(R"({"name": "Root", "active": "yes"})"),
             {"object \"Root\"", "field \"active\""}},
            {"ChildrenNotList", WithRoot(R"({"name": "Root", "children": {}})"),
             {"object \"Root\"", "field \"children\"", "expected an array"}},
            {"RootNotObject", WithRoot("5"), {"an object must be a JSON object"}},
            {"NoRoot", R"({"kind": "template"})", {"field \"root\""}},
            {"KindNotText", R"({"kind": 3})", {"field \"kind\""}},
            {"SceneHere", R"({"kind": "scene", "roots": []})",
             {"field \"kind\"", "expected \"template\" or \"asset\""}},
            {"NotAnObject", "[1, 2]", {"field \"kind\""}},
            {"AssetTypeUnknown", R"({"kind": "asset", "type": "Nope"})",
             {"field \"type\"", "unknown asset type \"Nope\""}, true},
            {"AssetTypeIsComponent", R"({"kind": "asset", "type": "Wired"})",
             {"field \"type\"", "unknown asset type \"Wired\""}, true},
            {"AssetFieldType", R"({"kind": "asset", "type": "Table", "fields": {"rows": "many"}})",
             {"field \"rows\"", "expected an integer"}, true},
            {"AssetUnknownField", R"({"kind": "asset", "type": "Table", "fields": {"cols": 1}})",
             {"field \"cols\"", "no such field in Table"}, true},
            {"AssetPathRef",
             R"({"kind": "asset", "type": "Table", "fields": {"prefab": {"path": "Root"}}})",
             {"field \"prefab\"", "resources only"}, true},
            {"AssetFieldsNotObject", R"({"kind": "asset", "type": "Table", "fields": [1]})",
             {"field \"fields\"", "expected an object"}, true},
        };
        return faults;
    }
};

// Each fault gets its own file and its own log capture, so the counts cover that fault alone and
// one failing row doesn't hide the others.
TEST_F(ContentErrorTest, EachFaultLogsOneErrorNamingFileObjectAndFieldAndLoadsNull) {
    for (const Fault& f : Faults()) {
        SCOPED_TRACE(f.name);
        // Load paths carry no extension; ".json" is added for writing the file and is expected
        // again in the message.
        const std::string path = std::string("Bad/") + f.name;
        Write(path + ".json", f.text);
        ScopedLogCapture log;
        // Table and GameObject pointers have no common type for the conditional operator, so one
        // side is cast to the base Object and the other then converts by itself.
        Platform::Object* loaded = f.asset ? static_cast<Platform::Object*>(
                                                 Resources::Load<Table>(path))
                                           : Resources::Load<GameObject>(path);
        EXPECT_EQ(loaded, nullptr);
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
        // With no entries, back() would be undefined behaviour. The count check above has already
        // recorded the failure, so the loop can go on to the next fault.
        if (log.sink().entries.empty()) continue;
        const std::string message = log.sink().entries.back().message;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(message.rfind(path + ".json: ", 0), 0u) << message << "\nstarts with the file";
        for (const std::string& m : f.mentions)
            EXPECT_NE(message.find(m), std::string::npos) << message << "\nlacks: " << m;

        // Failed once, failed for the run: no second message, no second attempt.
        EXPECT_EQ(Resources::Load<GameObject>(path), nullptr);
        // Counts entries of every level, so a repeated load may not even add a warning. The second
        // load asks for a GameObject also where the first asked for a Table, so a failure is
        // remembered by path, whatever type is requested.
        EXPECT_EQ(log.sink().entries.size(), 1u);
    }
}

// The broken file is loaded first, so anything it left half done would show up when the good one
// is loaded, instantiated and run.
TEST_F(ContentErrorTest, ABrokenFileSpoilsNeitherTheEngineNorOtherFiles) {
    Write("Bad/Broken.json", WithComponent(R"({"type": "Nope"})"));
    Write("Good/Coin.json", WithRoot(R"({"name": "Coin", "components": [{"type": "Probe"}]})"));
    {
        // The inner scope ends the capture once the expected error has been logged, so messages
        // from the good file are not swallowed by it.
        ScopedLogCapture log;
        EXPECT_EQ(Resources::Load<GameObject>("Bad/Broken"), nullptr);
    }
    auto* coin = Resources::Load<GameObject>("Good/Coin");
    ASSERT_NE(coin, nullptr);
    engine->Instantiate(*coin);
    Frames(2);
    // Two frames and exactly two updates: the copy runs once a frame, and the loaded template,
    // which has the same component, does not run at all.
    EXPECT_EQ(CountOf("Coin.Update"), 2);
}

// Loading the user file loads the file it refers to, so one call logs twice: first the real cause
// in the inner file, then the field that needed it. The outer file fails as a whole; the reference
// is not simply left null.
TEST_F(ContentErrorTest, AReferenceToABrokenResourceNamesBothFiles) {
    Write("Bad/Broken.json", "{");
    Write("Bad/User.json",
          WithComponent(R"({"type": "Wired", "target": {"resource": "Bad/Broken"}})"));
    ScopedLogCapture log;
    EXPECT_EQ(Resources::Load<GameObject>("Bad/User"), nullptr);
    EXPECT_TRUE(log.Contains("Bad/Broken.json: is not valid JSON"));
    EXPECT_TRUE(log.Contains("Bad/User.json: object \"Root/Child\": field \"target\""));
}

TEST_F(ContentErrorTest, AFileReferringToItselfFailsWithoutLooping) {
    // While this file is being read, its target asks for the same path again, before the first
    // load has a result. That has to be detected, or the loads would nest without end.
    Write("Bad/Loop.json",
          WithComponent(R"({"type": "Wired", "target": {"resource": "Bad/Loop"}})"));
    ScopedLogCapture log;
    EXPECT_EQ(Resources::Load<GameObject>("Bad/Loop"), nullptr);
    // The cycle is reported under the resource path, without ".json", and the field that caused it
    // under the file name, so both forms have to appear.
    EXPECT_TRUE(log.Contains("Bad/Loop: refers to itself"));
    EXPECT_TRUE(log.Contains("Bad/Loop.json: object \"Root/Child\": field \"target\""));
}

// Scenes fail differently from resources: LoadScene throws to its caller, where Load logs an error
// and returns null.
TEST_F(ContentErrorTest, LoadSceneThrowsContentErrorNamingTheScene) {
    // The bad component sits on a root object, so the expected object path is just "Board".
    Write("Scenes/Broken.json",
          R"({"kind": "scene", "roots": [{"name": "Board", "components": [{"type": "Nope"}]}]})");
    Write("Scenes/Template.json", kCoinTemplate);
    Write("Scenes/BadName.json", R"({"kind": "scene", "name": 5, "roots": []})");
    struct Case {
        const char* path;
        std::vector<std::string> mentions;
    };
    // Nowhere is never written, so it stands for a missing file. For the path with "../" only the
    // file name is checked, not the reason given. Case is spelled out in each element because a
    // range-for can't deduce a type from bare nested braces.
    for (const Case& c :
         {Case{"Scenes/Nowhere", {"Scenes/Nowhere.json", "no such scene"}},
          Case{"../Scenes/Broken", {"../Scenes/Broken.json"}},
          Case{"Scenes/Broken", {"Scenes/Broken.json", "object \"Board\"", "field \"type\""}},
          Case{"Scenes/Template", {"Scenes/Template.json", "field \"kind\""}},
          Case{"Scenes/BadName", {"Scenes/BadName.json", "field \"name\""}}}) {
        SCOPED_TRACE(c.path);
        try {
            Resources::LoadScene(c.path);
            // Reached only if LoadScene returned normally; without this line a scene that loads by
            // mistake would pass unnoticed.
            ADD_FAILURE() << "no ContentError";
        } catch (const Platform::ContentError& e) {
            for (const std::string& m : c.mentions)
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            // Turns any other standard exception into a failure of this case, so the remaining
            // paths are still tried.
            ADD_FAILURE() << "not a ContentError: " << e.what();
        }
    }
}

// An empty object or field drops its whole part together with the separator, so a fault in the
// file itself reads "a.json: unreadable" with no empty quotes.
TEST_F(ContentErrorTest, ContentErrorFormatNamesWhatItKnows) {
    // Making one side a std::string compares the text; two char pointers would be compared by
    // address.
    EXPECT_EQ(Platform::ContentError("a.json", "Root/Kid", "speed", "too fast").what(),
              std::string("a.json: object \"Root/Kid\": field \"speed\": too fast"));
    EXPECT_EQ(Platform::ContentError("a.json", "", "", "unreadable").what(),
              std::string("a.json: unreadable"));
}

}  // namespace
}  // namespace Brisela::Testing
