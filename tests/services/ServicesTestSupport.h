// Shared pieces of the services suite: a recording attribution binding, a throw-away resources
// root holding a hub template and configuration, and a fixture that boots the hub from either
// root and can start a new "run" of the app over the same store.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "services/AnalyticsManager.h"
#include "services/MmpManager.h"
#include "services/QVBootstrapper.h"
#include "services/QVConfig.h"
#include "services/QVDataManager.h"
#include "services/QVManager.h"
#include "services/SoundManager.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {

using Json = nlohmann::ordered_json;

// Stands in for an attribution SDK: keeps every call it gets.
class RecordingMmp : public Pelloway::MmpBaseManager {
    MT_TYPE(RecordingMmp, Pelloway::MmpBaseManager)

public:
    void Init() override { ++initCount; }
    void SendEvent(const std::string& eventName) override { sent.push_back(eventName); }
    void SetConsent(bool consent) override { consents.push_back(consent); }

    int initCount = 0;
    std::vector<std::string> sent;
    std::vector<bool> consents;
};

// A resources root of its own under the test temp folder, removed with the object.
class TempResources {
public:
    TempResources() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        _root = std::filesystem::path(::testing::TempDir()) /
                ("mt-services-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    ~TempResources() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    const std::filesystem::path& root() const { return _root; }

    void WriteText(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = _root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void WriteJson(const std::string& relative, const Json& document) const {
        WriteText(relative, document.dump(2));
    }

    // The project's configuration with some fields replaced.
    static Json Config(const Json& overrides = Json::object()) {
        std::ifstream in(std::filesystem::path(MT_SOURCE_RESOURCES) / "QVConfig.json");
        Json config = Json::parse(in);
        for (auto& [field, value] : overrides.items()) config["fields"][field] = value;
        return config;
    }

    // The project's hub template plus a recording binding wired to the MmpManager.
    static Json HubComponents() {
        return Json::array({
            {{"type", "QVManager"}, {"qvConfig", {{"resource", "QVConfig"}}}},
            {{"type", "QVDataManager"}},
            {{"type", "AnalyticsManager"}},
            {{"type", "MmpManager"}, {"attributionSdkManager", {{"path", "QVManager"}}}},
            {{"type", "SoundManager"}},
            {{"type", "RecordingMmp"}},
        });
    }
    static Json HubTemplate(const Json& components = HubComponents()) {
        return {{"kind", "template"},
                {"root", {{"name", "QVManager"}, {"components", components}}}};
    }

    void WriteHub(const Json& configOverrides = Json::object(),
                  const Json& components = HubComponents()) const {
        WriteJson("QVConfig.json", Config(configOverrides));
        WriteJson("QVManager.json", HubTemplate(components));
    }

private:
    std::filesystem::path _root;
};

class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::TypeRegistry::Register<RecordingMmp>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        files.reset();
    }

    // Switches to a throw-away root holding the hub with a recording binding.
    TempResources& UseTestHub(const Json& configOverrides = Json::object(),
                              const Json& components = TempResources::HubComponents()) {
        files.reset();  // the old folder goes before the new one takes its name
        files = std::make_unique<TempResources>();
        files->WriteHub(configOverrides, components);
        Platform::Resources::SetRoot(files->root());
        return *files;
    }

    // The hub's creation (every Awake) and, with `start`, its first frame (every Start).
    void Boot(bool start = true) {
        {
            Platform::ScopedLogCapture log;
            ASSERT_TRUE(Pelloway::QVBootstrapper::ExecuteQVManager());
            ASSERT_NE(hub(), nullptr);
            EXPECT_TRUE(log.Contains("[Pelloway] QVManager : Initialize !"));
        }
        if (start) Frames(1);
    }

    // The app quits and opens again: same store, same resources root, a new engine.
    void NewRun(bool start = true) {
        engine.reset();
        Platform::Resources::UnloadAll();
        engine = std::make_unique<Platform::Engine>();
        Boot(start);
    }

    Pelloway::QVManager* hub() const { return Pelloway::QVManager::instance.get(); }
    Pelloway::QVDataManager* data() const { return hub()->dataManager.get(); }
    Pelloway::AnalyticsManager* sessions() const { return hub()->analyticsManager.get(); }
    Pelloway::MmpManager* mmp() const { return hub()->mmpManager.get(); }
    RecordingMmp* binding() const { return hub()->gameObject()->GetComponent<RecordingMmp>(); }

    // Names of the analytics SDK events logged so far.
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (auto& e : analytics->events) names.push_back(e.name);
        return names;
    }
    int CountAnalytics(const std::string& name) const {
        int n = 0;
        for (auto& e : analytics->events) n += e.name == name ? 1 : 0;
        return n;
    }

    std::unique_ptr<TempResources> files;
};

}  // namespace Brisela::Testing
