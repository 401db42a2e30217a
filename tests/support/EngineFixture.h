// A headless engine for one test: every type registered, an in-memory store, a recording
// analytics SDK, the real resources folder, a fixed seed, and helpers to run frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/App.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Application.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/store/MemoryStore.h"

namespace Brisela::Testing {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        App::RegisterAllTypes();
        Platform::Resources::SetRoot(MT_SOURCE_RESOURCES);
        Platform::KeyValueStore::SetCurrent(std::make_unique<Platform::MemoryStore>());
        auto sdk = std::make_unique<Platform::RecordingAnalyticsSdk>();
        analytics = sdk.get();
        Platform::AnalyticsSdk::SetCurrent(std::move(sdk));
        Platform::Application::SetDevelopmentBuildOverride(-1);
        Platform::Random::InitState(1234);
        engine = std::make_unique<Platform::Engine>();
    }

    void TearDown() override {
        engine.reset();
        Platform::Resources::UnloadAll();
        Platform::Time::SetUtcNowOverride(std::nullopt);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    Platform::GameObject* Create(const std::string& name, Platform::GameObject* parent = nullptr) {
        return engine->CreateGameObject(name, parent ? parent->transform() : nullptr);
    }

    std::unique_ptr<Platform::Engine> engine;
    Platform::RecordingAnalyticsSdk* analytics = nullptr;
};

}  // namespace Brisela::Testing
