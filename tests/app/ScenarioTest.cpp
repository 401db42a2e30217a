// The real binary driven by scenario scripts: a whole session persisted across runs, and the
// failures that must end with one clear line instead of a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Brisela::Testing {
namespace {
namespace fs = std::filesystem;

// What one run of the binary left behind; exitCode stays -1 unless the process exited normally.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Gives each test its own directory for the script, the captured errors and the game's data. The
// data folder lives as long as the test, so several Run calls in one test act as successive
// sessions of one player.
class ScenarioTest : public ::testing::Test {
public:
    void SetUp() override {
        // The test's name keeps directories apart when different tests run at the same time.
        dir = fs::temp_directory_path() /
              ("mt-scenario-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, as a leftover store would change
        // the starting level.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the script, runs the binary to its end and returns the exit code and both outputs.
    // The extra text goes into the shell command as it is, so callers quote paths themselves.
    RunResult Run(const std::string& script, const std::string& extra = "") {
        fs::path file = dir / "script.jsonl";
        // The temporary stream closes at the end of this statement, so the script is completely on
        // disk before the binary starts.
        std::ofstream(file) << script;
        fs::path errFile = dir / "stderr.txt";
        // A fixed seed keeps the random choices the same from run to run. Errors go to a file
        // because popen captures only standard output, and the tests check the two separately.
        std::string command = std::string(MT_GAME_BINARY) + " --headless --seed 7 --script '" +
                              file.string() + "' --data-dir '" + (dir / "data").string() + "' " +
                              extra + " 2>'" + errFile.string() + "'";
        RunResult result;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
        // Called after the pipe is read to its end; waiting first could block forever on a child
        // with more output than the pipe holds.
        int status = pclose(pipe);
        // A process that did not exit normally has no exit code; -1 differs from the 0, 1 and 2
        // the tests expect.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::stringstream err;
        // Inserting an empty file sets the stream's fail bit, but str() still returns the empty
        // text, so a run without errors gives "".
        err << std::ifstream(errFile).rdbuf();
        result.err = err.str();
        return result;
    }

    fs::path dir;
};

// Plays and wins twice from the home menu. A fresh store starts at level 1, so the final get reads
// 3; its "int": 1 is the fallback for an unset key.
const char* kWinTwice = R"(
{"frames": 2}
{"click": "Canvas/MenuHome/Play"}
{"frames": 10}
{"call": {"path": "Game", "component": "Game", "method": "Win"}}
{"frames": 2}
{"click": "Canvas/MenuWin/Next"}
{"frames": 2}
{"click": "Canvas/MenuHome/Play"}
{"frames": 10}
{"call": {"path": "Game", "component": "Game", "method": "Win"}}
{"frames": 2}
{"click": "Canvas/MenuWin/Next"}
{"frames": 2}
{"get": {"key": "LEVEL", "int": 1}}
{"print": "Canvas/MenuHome"}
)";

// The second run shares the data folder but plays nothing. Its fallback is 1, so the 3 can only
// come from what the first run stored.
TEST_F(ScenarioTest, TwoWinsPersistTheLevelAcrossRuns) {
    RunResult first = Run(kWinTwice);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::istringstream lines(first.out);
    std::string get, print, extra;
    std::getline(lines, get);
    std::getline(lines, print);
    EXPECT_EQ(get, R"({"key":"LEVEL","value":3})");
    EXPECT_NE(print.find(R"("name":"MenuHome","active":true)"), std::string::npos) << print;
    // A third line would mean that something else writes to standard output, which scripts parse
    // line by line.
    EXPECT_FALSE(std::getline(lines, extra)) << "only get and print write to standard output";

    RunResult second = Run(R"({"get": {"key": "LEVEL", "int": 1}})" "\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "{\"key\":\"LEVEL\",\"value\":3}\n");
}

// Covers three cases: a stored 0.5 wins over the fallback 1, a bool set to true reads back as the
// int 1, and the never-set "S" returns its fallback "none".
TEST_F(ScenarioTest, SetAndGetUseTheLogicalKeysOfEveryKind) {
    RunResult r = Run(R"({"set": {"key": "K", "float": 0.5}}
{"get": {"key": "K", "float": 1}}
{"set": {"key": "B", "bool": true}}
{"get": {"key": "B", "int": 0}}
{"get": {"key": "S", "string": "none"}}
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "{\"key\":\"K\",\"value\":0.5}\n{\"key\":\"B\",\"value\":1}\n"
                     "{\"key\":\"S\",\"value\":\"none\"}\n");
}

TEST_F(ScenarioTest, ABadStepStopsTheRunNamingItsLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"{\"frames\": 1}\n{\"frames\": \n", "line 2: not valid JSON"},
        {"{\"click\": \"Canvas/Nowhere\"}\n", "line 1: no object at path \"Canvas/Nowhere\""},
        {"\n{\"jump\": 3}\n", "line 2: unknown step \"jump\""},
        {"{\"set\": {\"key\": \"K\", \"int\": \"x\"}}\n", "is not a int"},
        {"{\"click\": \"Canvas/MenuGame/Back\"}\n", "is inactive or not interactable"},
        {"{\"print\": \"Game\", \"frames\": 1}\n", "exactly one member"},
    };
    // The checks don't abort the loop, so one failing case doesn't hide the results of the others.
    for (const Case& c : cases) {
        RunResult r = Run(c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
        EXPECT_NE(r.err.find("script.jsonl"), std::string::npos) << r.err;
    }
}

// Start-up failures end with exit code 1, apart from the 2 of a bad script. The content folder is
// filled step by step, so each run gets past the previous failure and meets the next.
TEST_F(ScenarioTest, MissingHubTemplateOrSceneEndsWithOneLine) {
    fs::path content = dir / "content";
    fs::create_directories(content / "Scenes");
    RunResult noHub = Run("{\"frames\": 1}\n", "--resources '" + content.string() + "'");
    EXPECT_EQ(noHub.exitCode, 1);
    EXPECT_NE(noHub.err.find("\"QVManager\" is missing"), std::string::npos) << noHub.err;

    // With the hub template and its configuration in place, the scene is the next thing found
    // missing.
    fs::copy_file(fs::path(MT_SOURCE_RESOURCES) / "QVManager.json", content / "QVManager.json");
    fs::copy_file(fs::path(MT_SOURCE_RESOURCES) / "QVConfig.json", content / "QVConfig.json");
    RunResult noScene = Run("{\"frames\": 1}\n", "--resources '" + content.string() + "'");
    EXPECT_EQ(noScene.exitCode, 1);
    EXPECT_NE(noScene.err.find("Scenes/Game.json"), std::string::npos) << noScene.err;

    // Valid JSON with a number where a name belongs: the message must give both the file and the
    // field.
    std::ofstream(content / "Scenes" / "Game.json") << R"({"kind": "scene", "roots": [{"name": 3}]})";
    RunResult badScene = Run("{\"frames\": 1}\n", "--resources '" + content.string() + "'");
    EXPECT_EQ(badScene.exitCode, 1);
    EXPECT_NE(badScene.err.find("Scenes/Game.json"), std::string::npos) << badScene.err;
    EXPECT_NE(badScene.err.find("name"), std::string::npos) << badScene.err;
}

// Replaces the store with plain text before the first run. The game must still play both wins from
// level 1, mention the store on the error output and keep the old bytes in another file.
TEST_F(ScenarioTest, ACorruptStoreIsKeptAsideAndTheGameStartsFresh) {
    std::string garbage = "this is not a database, it is a diary";
    std::ofstream(dir / "data" / "store.sqlite") << garbage;
    RunResult r = Run(kWinTwice);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(R"({"key":"LEVEL","value":3})"), std::string::npos);
    EXPECT_NE(r.err.find("store.sqlite"), std::string::npos) << r.err;
    int aside = 0;
    for (auto& entry : fs::directory_iterator(dir / "data")) {
        // Skips the other files in the folder, such as the newly made store.
        if (entry.path().filename().string().find("corrupt") == std::string::npos) continue;
        std::stringstream kept;
        kept << std::ifstream(entry.path()).rdbuf();
        EXPECT_EQ(kept.str(), garbage);
        ++aside;
    }
    // Also catches the case where no file matched and the content check in the loop never ran.
    EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace Brisela::Testing

namespace Brisela::Testing {
namespace {

// The lines a shipped scenario prints, run through the binary.
std::vector<nlohmann::json> RunShipped(ScenarioTest& test, const char* name, RunResult& r) {
    std::stringstream script;
    script << std::ifstream(fs::path(MT_SOURCE_RESOURCES) / ".." / "tools" / "scenarios" / name)
                  .rdbuf();
    // The result goes out through the reference so that the caller can check the exit code and
    // show the error text.
    r = test.Run(script.str());
    std::vector<nlohmann::json> lines;
    std::istringstream out(r.out);
    // Each output line must be a JSON document of its own; parse throws on anything else, which
    // fails the test.
    for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(ScenarioTest, TheTilePhaseOfMap0PlaysToItsEndThroughTaps) {
    RunResult r;
    std::vector<nlohmann::json> lines = RunShipped(*this, "map0-tile-phase.jsonl", r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Makes the accesses to the last two lines valid and leaves at least one line before them.
    ASSERT_GE(lines.size(), 3u);
    int placed = 0;
    // The rfind from position 0 is a prefix test; the children of each printed "Place..." object
    // are the tiles lying in it.
    for (auto& line : lines)
        if (line["name"].get<std::string>().rfind("Place", 0) == 0) placed += line["children"].size();
    EXPECT_GT(placed, 0) << "taps sent tiles to the slots";
    // The scenario prints the board second to last and the enemy last, so its print steps must
    // keep that order.
    const nlohmann::json& tilesLeft = lines[lines.size() - 2];
    EXPECT_EQ(tilesLeft["name"], "Tiles");
    EXPECT_TRUE(tilesLeft["children"].empty()) << "the wave cleared the board";
    const nlohmann::json& enemy = lines.back();
    // Starts as false, so an enemy printed without a Monster component fails the check as well.
    bool fighting = false;
    for (auto& c : enemy["components"])
        if (c["type"] == "Monster") fighting = c["_isFighting"].get<bool>();
    EXPECT_TRUE(fighting) << "the fight started after the wave";
}

}  // namespace
}  // namespace Brisela::Testing

namespace Brisela::Testing {
namespace {

// Expects five lines: a report for each of the three levels, the summary, then the stored level. A
// single loss is accepted, so the later checks use the wins counted here, not a fixed number.
TEST_F(ScenarioTest, LevelsOneToThreePlayToTheirVerdicts) {
    RunResult r;
    std::vector<nlohmann::json> lines = RunShipped(*this, "levels-1-to-3.jsonl", r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(lines.size(), 5u);
    int wins = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i]["verdict"] == "win" || lines[i]["verdict"] == "lose") << lines[i];
        EXPECT_GT(lines[i]["seconds"].get<double>(), 2.0) << "a tile phase and a fight take time";
        // The comparison adds 1 for a win and 0 for a loss.
        wins += lines[i]["verdict"] == "win";
    }
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["map"], "Map0");
    EXPECT_EQ(lines[3]["summary"]["levels"], 3);
    // Compares the binary's own tally with the one counted from the reports. With two wins, the
    // level read below must be 3, since a lost level does not advance it.
    EXPECT_EQ(lines[3]["summary"]["wins"], wins);
    // The level counter moved on by the wins.
    EXPECT_EQ(lines[4]["value"], 1 + wins);
    EXPECT_GE(wins, 2) << "a sensible player wins the first levels";
}

}  // namespace
}  // namespace Brisela::Testing
