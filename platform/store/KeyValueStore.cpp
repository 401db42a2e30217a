// The process-wide store: whatever the program installed, else a MemoryStore made on first use
// so tests and tools that never install one still run.
#include "platform/store/KeyValueStore.h"

#include "platform/store/MemoryStore.h"

namespace Brisela::Platform {
namespace {

std::unique_ptr<KeyValueStore>& Installed() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

KeyValueStore& KeyValueStore::Current() {
    auto& store = Installed();
    if (!store) store = std::make_unique<MemoryStore>();
    return *store;
}

void KeyValueStore::SetCurrent(std::unique_ptr<KeyValueStore> store) {
    Installed() = std::move(store);
}

}  // namespace Brisela::Platform
