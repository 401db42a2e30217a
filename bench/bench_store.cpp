// Speed of the key-value stores: reads (answered from memory even for SQLite, since sound
// settings are read on every effect) and durable writes, on the SQLite and memory stores.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace {

using namespace Brisela::Platform;
namespace fs = std::filesystem;

// A store in a fresh temporary folder (TMPDIR picks the disk), removed afterwards.
class BenchStore {
  public:
    // A memory store leaves _folder empty, and the destructor reads that as having nothing to
    // delete.
    explicit BenchStore(bool sqlite) {
        if (!sqlite) {
            _store = std::make_unique<MemoryStore>();
            return;
        }
        // mkdtemp replaces the six X characters in place, so it needs a writable string;
        // afterwards pattern holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "mt-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _folder = pattern;
        _store = std::make_unique<SqliteStore>((_folder / "store.db").string());
    }
    ~BenchStore() {
        // The store goes before its folder, so that nothing still uses store.db when the files are
        // deleted.
        _store.reset();
        if (!_folder.empty()) fs::remove_all(_folder);
    }
    KeyValueStore& operator*() { return *_store; }

  private:
    fs::path _folder;
    std::unique_ptr<KeyValueStore> _store;
};

// Adds setting.0 to setting.99, so the timed calls work on a store that already holds data. None
// of these names equals a timed key.
void FillWithSettings(KeyValueStore& store) {
    for (int i = 0; i < 100; ++i) store.SetInt("setting." + std::to_string(i), i);
}

void GetInt(benchmark::State& state, bool sqlite) {
    BenchStore store(sqlite);
    FillWithSettings(*store);
    (*store).SetInt("audio.sfxVolume", 80);
    const std::string key = "audio.sfxVolume";
    // DoNotOptimize keeps the unused result, and so the read itself, from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt(key, 0));
}

void SetInt(benchmark::State& state, bool sqlite) {
    BenchStore store(sqlite);
    FillWithSettings(*store);
    const std::string key = "audio.sfxVolume";
    int32_t value = 0;
    // Counting up makes each write differ from the stored value; the first one writes 1.
    for (auto _ : state) (*store).SetInt(key, ++value);
}

void GetString(benchmark::State& state, bool sqlite) {
    BenchStore store(sqlite);
    FillWithSettings(*store);
    (*store).SetString("player.name", "Ada Lovelace");
    const std::string key = "player.name";
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetString(key, ""));
}

void SetString(benchmark::State& state, bool sqlite) {
    BenchStore store(sqlite);
    FillWithSettings(*store);
    const std::string key = "player.name";
    std::string value = "Ada Lovelace 0";
    for (auto _ : state) {
        // Steps the last digit and wraps, so '0' becomes '1' and '9' becomes '0'. The text changes
        // on every write while its length stays the same.
        value.back() = static_cast<char>('0' + (value.back() - '0' + 1) % 10);
        (*store).SetString(key, value);
    }
}

// The flag selects the store: false for memory, true for SQLite. The middle argument only names
// the case in the report.
BENCHMARK_CAPTURE(GetInt, Memory, false);
BENCHMARK_CAPTURE(GetInt, Sqlite, true);
BENCHMARK_CAPTURE(SetInt, Memory, false);
BENCHMARK_CAPTURE(SetInt, Sqlite, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GetString, Memory, false);
BENCHMARK_CAPTURE(GetString, Sqlite, true);
BENCHMARK_CAPTURE(SetString, Memory, false);
BENCHMARK_CAPTURE(SetString, Sqlite, true)->Unit(benchmark::kMicrosecond);

}  // namespace
