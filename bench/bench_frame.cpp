// Frame time on the largest shipped board (Map19, 90 tiles) while playing: the CPU side alone
// (headless), and with the window and GL renderer (software GL under Xvfb in CI-like runs;
// skipped without a display). Start-up to the first frame, with and without the window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/App.h"
#include "app/Windowed.h"
#include "game/flow/Game.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "services/ADataManager.h"
#include "services/QVBootstrapper.h"

namespace {
using namespace Brisela;
constexpr float kFrame = 1.0f / 60;

// The game booted on the largest board and playing.
std::unique_ptr<Platform::Engine> BootLargestBoard() {
    Platform::Logger::SetConsoleEnabled(false);
    App::RegisterAllTypes();
    Platform::Random::InitState(3);
    Platform::KeyValueStore::SetCurrent(std::make_unique<Platform::MemoryStore>());
    ADataManager::SetInt("LEVEL", 20);
    auto engine = std::make_unique<Platform::Engine>();
    Pelloway::QVBootstrapper::ExecuteQVManager();
    engine->LoadScene(Platform::Resources::LoadScene("Scenes/Game"));
    engine->Frame(kFrame);
    engine->FindByPath("Canvas/MenuHome/Play")->GetComponent<Platform::Button>()->Click();
    engine->Frame(kFrame);
    return engine;
}

void BM_FrameLargestBoardHeadless(benchmark::State& state) {
    auto engine = BootLargestBoard();
    for (auto _ : state) engine->Frame(kFrame);
}
BENCHMARK(BM_FrameLargestBoardHeadless)->Unit(benchmark::kMicrosecond);

void BM_FrameLargestBoardWindowed(benchmark::State& state) {
    auto engine = BootLargestBoard();
    auto window = App::WindowSession::Open(*engine);
    if (!window) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        window->Frame(kFrame);
        window->Present();
    }
    window.reset();
}
BENCHMARK(BM_FrameLargestBoardWindowed)->Unit(benchmark::kMillisecond);

// From nothing to the first frame drawn: types, content, the hub, the scene, one frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    bool windowed = state.range(0) == 1;
    for (auto _ : state) {
        Platform::Resources::UnloadAll();  // a cold content cache, as at launch
        auto engine = BootLargestBoard();
        if (windowed) {
            auto window = App::WindowSession::Open(*engine);
            if (!window) {
                state.SkipWithError("no display (run under xvfb-run)");
                return;
            }
            window->Frame(kFrame);
            window->Present();
        }
    }
}
BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
