// The resource loader: a folder of one kind keyed by name, and its load line, written only when
// the configuration's ResourceLoad log category is on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "services/AResourcesManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace Brisela::Testing {
namespace {

using Pelloway::QVConfig;
using Pelloway::QVLogCategories;

// Writes two configurations, Small and Large, into the Configs folder of a temporary resources
// root, then checks what loading that folder returns and what it logs. SetUp writes the files
// before a test creates the hub, and each test loads them through AResourcesManager. The log tests
// change the configuration or the build kind first, then read a log capture opened before the
// load.
class ServicesResourceLoader : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        TempResources& res = UseTestHub();
        for (const char* name : {"Small", "Large"})
            res.WriteJson(std::string("Configs/") + name + ".json",
                          TempResources::Config({{"gameQvId", name}}));
    }
    // The 2 counts the files SetUp writes, so adding a name there changes this text too.
    static constexpr const char* kLine = "[Pelloway - Ressource Loader] [Configs] : 2 QVConfig load !";
};

TEST_F(ServicesResourceLoader, LoadsEveryResourceOfTheFolderByName) {
    Boot();
    std::map<std::string, QVConfig*> configs = AResourcesManager::LoadDictionary<QVConfig>("Configs");
    ASSERT_EQ(configs.size(), 2u);
    ASSERT_TRUE(configs.contains("Small") && configs.contains("Large"));
    EXPECT_EQ(configs["Small"]->gameQvId, "Small");
    EXPECT_EQ(configs["Large"]->gameQvId, "Large");
    // Pointer equality: a single load returns the very object the folder load returned, not a
    // second copy.
    EXPECT_EQ(AResourcesManager::Load<QVConfig>("Configs/Small"), configs["Small"]);
    EXPECT_TRUE(AResourcesManager::LoadDictionary<QVConfig>("Nothing").empty());
}

TEST_F(ServicesResourceLoader, TheLoadLineFollowsTheResourceLoadCategory) {
    Boot();
    struct Case {
        int activeLogs;
        bool logged;
    };
    // Values 1 and 3 log while 0 and 2 do not, so only the lowest bit decides.
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}}) {
        hub()->qvConfig->activeLogs = static_cast<QVLogCategories>(c.activeLogs);
        Platform::ScopedLogCapture log;
        AResourcesManager::LoadDictionary<QVConfig>("Configs");
        EXPECT_EQ(log.Contains(kLine), c.logged) << "activeLogs " << c.activeLogs;
        // The entry count also shows that the load writes nothing besides this line.
        EXPECT_EQ(log.sink().entries.size(), c.logged ? 1u : 0u) << "activeLogs " << c.activeLogs;
    }
}

TEST_F(ServicesResourceLoader, NoLineWithoutAHubOrInAStoreBuild) {
    {
        // Boot has not run yet, so there is no hub; the load must still return both resources.
        Platform::ScopedLogCapture log;
        EXPECT_EQ(AResourcesManager::LoadDictionary<QVConfig>("Configs").size(), 2u);
        EXPECT_FALSE(log.Contains("Ressource Loader")) << "no hub, no configuration";
    }
    // activeLogs 1 would allow the line, so its absence comes from the build override. Both must
    // be in place before NewRun, which unloads cached resources and creates the hub.
    files->WriteJson("QVConfig.json", TempResources::Config({{"activeLogs", 1}}));
    Platform::Application::SetDevelopmentBuildOverride(0);
    Platform::ScopedLogCapture log;
    NewRun();
    AResourcesManager::LoadDictionary<QVConfig>("Configs");
    EXPECT_FALSE(log.Contains("Ressource Loader"));
}

}  // namespace
}  // namespace Brisela::Testing
