// Physics benchmarks: one fixed step of cover tests over N flat tiles (each tile sweeps its box
// up from its own centre), beside the all-pairs test of the same question, and the bare sync.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace {
using namespace Brisela::Platform;

const glm::vec3 kTileSize{1, 0.2f, 1};
const glm::vec3 kTileHalf = 0.5f * kTileSize;
constexpr int kLayers = 4;

// `n` tiles in four layers resting on each other, each layer one tile narrower per side and
// offset by half a tile, as the game's boards stack them; the top layer may be partial.
std::vector<glm::vec3> Layout(int n) {
    auto capacity = [](int width) {
        int count = 0;
        for (int layer = 0; layer < kLayers && width > layer; ++layer)
            count += (width - layer) * (width - layer);
        return count;
    };
    int width = 1;
    while (capacity(width) < n) ++width;
    std::vector<glm::vec3> centres;
    for (int layer = 0; layer < kLayers; ++layer)
        for (int i = 0; i < width - layer; ++i)
            for (int j = 0; j < width - layer; ++j)
                if (static_cast<int>(centres.size()) < n)
                    centres.push_back({i + 0.5f * layer, kTileSize.y * layer, j + 0.5f * layer});
    return centres;
}

// What a tile asks every fixed step: is any tile above me?
class CastCover : public Component {
    MT_TYPE(CastCover, Component)

public:
    bool covered = false;
    void FixedUpdate() override {
        RaycastHit hit;
        covered = Physics::BoxCast(transform()->position(), kTileHalf, {0, 1, 0}, hit,
                                   transform()->rotation());
    }
};

// The same question without physics: every other tile, above me and overlapping in x and z.
class PairsCover : public Component {
    MT_TYPE(PairsCover, Component)

public:
    const std::vector<Transform*>* tiles = nullptr;
    bool covered = false;
    void FixedUpdate() override {
        glm::vec3 me = transform()->position();
        covered = false;
        for (Transform* other : *tiles) {
            if (other == transform()) continue;
            glm::vec3 p = other->position();
            if (p.y > me.y && std::abs(p.x - me.x) < kTileSize.x &&
                std::abs(p.z - me.z) < kTileSize.z) {
                covered = true;
                break;
            }
        }
    }
};

enum class Cover { None, Cast, Pairs };

// A board of N tiles; with colliders unless the tiles answer by pairs.
struct Board {
    explicit Board(int n, Cover cover) {
        Logger::SetConsoleEnabled(false);
        for (const glm::vec3& centre : Layout(n)) {
            // Set up inactive and then activated, as a board loads from content.
            GameObject* tile = engine.CreateGameObject("Tile");
            tile->SetActive(false);
            tile->transform()->SetPosition(centre);
            transforms.push_back(tile->transform());
            if (cover != Cover::Pairs) tile->AddComponent<BoxCollider>()->size = kTileSize;
            if (cover == Cover::Cast) casts.push_back(tile->AddComponent<CastCover>());
            if (cover == Cover::Pairs) {
                pairs.push_back(tile->AddComponent<PairsCover>());
                pairs.back()->tiles = &transforms;
            }
            tile->SetActive(true);
        }
        engine.Frame(0);  // start steps
        Step();
    }
    void Step() { engine.Frame(Time::kFixedDeltaTime); }
    int Covered() const {
        int count = 0;
        for (auto* c : casts) count += c->covered;
        for (auto* c : pairs) count += c->covered;
        return count;
    }

    Engine engine;
    std::vector<Transform*> transforms;
    std::vector<CastCover*> casts;
    std::vector<PairsCover*> pairs;
};

void Run(benchmark::State& state, Cover cover) {
    int n = static_cast<int>(state.range(0));
    int expected = -1;
    {
        Board pairs(n, Cover::Pairs);
        expected = pairs.Covered();
    }
    Board board(n, cover);
    if (cover != Cover::None && board.Covered() != expected) {
        state.SkipWithError("the sweep and the pairs disagree on the cover");
        return;
    }
    for (auto _ : state) board.Step();
    state.counters["tiles"] = n;
    state.counters["covered"] = cover == Cover::None ? 0 : board.Covered();
}

void BM_CoverStepBoxCast(benchmark::State& state) { Run(state, Cover::Cast); }
void BM_CoverStepAllPairs(benchmark::State& state) { Run(state, Cover::Pairs); }
void BM_PhysicsSyncStep(benchmark::State& state) { Run(state, Cover::None); }

BENCHMARK(BM_CoverStepBoxCast)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoverStepAllPairs)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsSyncStep)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
