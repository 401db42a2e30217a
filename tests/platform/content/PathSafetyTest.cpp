// Resource paths never leave the resources root: not by "..", absolute paths, odd separators,
// empty segments, nor by links inside the root that point outside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/ContentError.h"
#include "platform/core/Log.h"
#include "tests/platform/content/ContentFixture.h"

namespace Brisela::Testing {
namespace {

namespace fs = std::filesystem;
using Platform::GameObject;
using Platform::Resources;

// Plants valid templates outside the resources root and checks that no path leads to them. Some
// paths are refused for their text alone, by IsSafePath; others look fine and are refused only
// when Resolve finds that a link leads outside. Either way Load returns null and logs the refusal,
// while LoadScene throws ContentError.
constexpr const char* kSecret = R"({"kind": "template", "root": {"name": "Secret"}})";

class PathSafetyTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("Inside/Coin.json", R"({"kind": "template", "root": {"name": "Coin"}})");
        // The same content beside the root, where no path may reach it.
        WriteAt(base / "Secret.json", kSecret);
        // Being valid templates, these would load if a path did get through, so a null result
        // cannot be blamed on bad content.
        WriteAt(base / "outside" / "Secret.json", kSecret);
    }
};

TEST_F(PathSafetyTest, UnsafePathsAreRefusedWithAMessage) {
    ASSERT_NE(Resources::Load<GameObject>("Inside/Coin"), nullptr) << "a safe path loads";
    // Some entries, such as Inside/./Coin, would end up inside the root and are refused all the
    // same: the form of the path decides. The length 13 keeps the embedded zero, as Inside/Coin is
    // 11 characters and the zero and the x follow. Without it the string would end at the zero and
    // become the valid path.
    const std::vector<std::string> paths = {"../Secret", "/etc/passwd", "a/../../b",
                                            "Inside/../../Secret", "a\\b", "..\\Secret", "",
                                            "a//b", "./Inside/Coin", "Inside/./Coin", "C:/Secret",
                                            std::string("Inside/Coin\0x", 13),
                                            (base / "Secret").string()};
    for (const std::string& path : paths) {
        SCOPED_TRACE('"' + path + '"');
        EXPECT_FALSE(Resources::IsSafePath(path));
        EXPECT_EQ(Resources::Resolve(path), std::nullopt);
        // A new capture for each path, so a message about an earlier one cannot satisfy the check.
        Platform::ScopedLogCapture log;
        EXPECT_EQ(Resources::Load<GameObject>(path), nullptr);
        EXPECT_TRUE(log.Contains("is refused")) << "a refusal says so";
        EXPECT_THROW(Resources::LoadScene(path), Platform::ContentError);
        if (!path.empty()) {  // "" lists the root itself
            EXPECT_TRUE(Resources::List(path).empty());
        }
    }
}

TEST_F(PathSafetyTest, LinksInsideTheRootThatPointOutsideAreRefused) {
    // One file link and one folder link lead out of the root, and Alias leads to a file within it.
    // Write has already created the Inside folder that two of them need.
    fs::create_symlink(base / "Secret.json", root / "Inside" / "Link.json");
    fs::create_directory_symlink(base / "outside", root / "Away");
    fs::create_symlink(root / "Inside" / "Coin.json", root / "Inside" / "Alias.json");

    for (const char* path : {"Inside/Link", "Away/Secret"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Resources::IsSafePath(path)) << "the text alone looks fine";
        EXPECT_EQ(Resources::Resolve(path), std::nullopt);
        Platform::ScopedLogCapture log;
        EXPECT_EQ(Resources::Load<GameObject>(path), nullptr);
        EXPECT_TRUE(log.Contains("is refused")) << "refused, not merely missing";
        EXPECT_THROW(Resources::LoadScene(path), Platform::ContentError);
    }
    EXPECT_TRUE(Resources::List("Away").empty());
    Platform::ScopedLogCapture log;
    // One refused link must not spoil the folder: it is logged and left out, and the other
    // resources still load.
    auto all = Resources::LoadAll<GameObject>("Inside");
    EXPECT_TRUE(log.Contains("\"Inside/Link\" is refused"));
    std::vector<std::string> names;
    for (auto& [name, object] : all) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alias", "Coin"}))
        << "a link that stays inside the root is fine";
}

TEST_F(PathSafetyTest, ARootReachedThroughALinkStillWorks) {
    // The real location of Coin.json is under resources, not linked-root. A check that compared it
    // with the root as given, without following the link, would refuse even this valid path.
    fs::create_directory_symlink(root, base / "linked-root");
    Resources::SetRoot(base / "linked-root");
    EXPECT_NE(Resources::Load<GameObject>("Inside/Coin"), nullptr);
    Platform::ScopedLogCapture log;
    EXPECT_EQ(Resources::Load<GameObject>("../Secret"), nullptr);
    EXPECT_TRUE(log.Contains("is refused"));
}

}  // namespace
}  // namespace Brisela::Testing
