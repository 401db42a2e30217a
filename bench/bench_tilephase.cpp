// A whole tile phase played headless by the tapping bot, on the real content: from the play
// button to the fight start, in phases per second.
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "app/AutoPlay.h"
#include "app/TapBot.h"
#include "game/board/Map.h"
#include "game/flow/Game.h"
#include "game/team/Player.h"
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

// Plays the tile phase of `level`; returns the frames it took.
int PlayTilePhase(int level) {
    Platform::KeyValueStore::SetCurrent(std::make_unique<Platform::MemoryStore>());
    ADataManager::SetInt("LEVEL", level);
    Platform::Engine engine;
    Pelloway::QVBootstrapper::ExecuteQVManager();
    engine.LoadScene(Platform::Resources::LoadScene("Scenes/Game"));
    engine.Frame(1.0f / 60);
    engine.FindByPath("Canvas/MenuHome/Play")->GetComponent<Platform::Button>()->Click();
    int frames = 0;
    // A person's pace: a tap every 12 frames; the phase ends when the fight starts.
    while (frames < 60 * 600) {
        if (frames % 12 == 0) App::TapBot::TapOnce();
        engine.Frame(1.0f / 60);
        ++frames;
        if (QVBehaviour::PLAYER->playerTeam.size() > 0) break;
        if (!QVBehaviour::GAME->map()->gameObject()->transform()->Find("Tiles")->childCount() &&
            frames > 600)
            break;
    }
    return frames;
}

void BM_TilePhaseByBot(benchmark::State& state) {
    Platform::Logger::SetConsoleEnabled(false);
    App::RegisterAllTypes();
    Platform::Random::InitState(11);
    int frames = 0;
    for (auto _ : state) frames = PlayTilePhase(static_cast<int>(state.range(0)));
    state.counters["phases/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_TilePhaseByBot)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// A whole level, tile phase and fight, played by the bot: levels per second.
void BM_WholeLevelByBot(benchmark::State& state) {
    Platform::Logger::SetConsoleEnabled(false);
    App::RegisterAllTypes();
    Platform::Random::InitState(5);
    for (auto _ : state) {
        Platform::KeyValueStore::SetCurrent(std::make_unique<Platform::MemoryStore>());
        ADataManager::SetInt("LEVEL", static_cast<int>(state.range(0)));
        Platform::Engine engine;
        Pelloway::QVBootstrapper::ExecuteQVManager();
        engine.LoadScene(Platform::Resources::LoadScene("Scenes/Game"));
        benchmark::DoNotOptimize(App::AutoPlay::PlayLevel());
    }
    state.counters["levels/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelByBot)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
}  // namespace
