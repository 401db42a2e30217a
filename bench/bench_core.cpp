// Engine core benchmarks: an idle frame of a populated scene, Instantiate of a template.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
using namespace Brisela::Platform;

class Spinner : public Component {
    MT_TYPE(Spinner, Component)

public:
    Ref<GameObject> target;
    float speed = 1;
    void Update() override { transform()->Rotate({0, speed, 0}); }
    void Reflect(FieldList& f) override {
        f.Field("target", target);
        f.Field("speed", speed);
    }
};

// 1,000 objects in hierarchies of ten, each with a behaviour that updates every frame.
void BM_IdleFrame1000Objects(benchmark::State& state) {
    Logger::SetConsoleEnabled(false);
    Engine engine;
    for (int root = 0; root < 100; ++root) {
        GameObject* parent = engine.CreateGameObject("Root");
        parent->AddComponent<Spinner>();
        for (int child = 0; child < 9; ++child)
            engine.CreateGameObject("Child", parent->transform())->AddComponent<Spinner>();
    }
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_IdleFrame1000Objects)->Unit(benchmark::kMicrosecond);

// A 200-object template with references between its objects, copied into the scene.
void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
    Logger::SetConsoleEnabled(false);
    Engine engine;
    auto templ = std::make_unique<GameObject>("Board");
    GameObject* previous = templ.get();
    for (int i = 0; i < 199; ++i) {
        auto tile = std::make_unique<GameObject>("Tile");
        auto* spinner = tile->AddComponent<Spinner>();
        spinner->target = previous;
        previous = templ->AddDetachedChild(std::move(tile));
    }
    for (auto _ : state) {
        GameObject* copy = engine.Instantiate(*templ);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        engine.DestroyImmediate(copy);
        engine.Frame(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
