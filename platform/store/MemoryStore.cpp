// In-memory key-value store; a read of another kind than stored answers the default.
#include "platform/store/MemoryStore.h"

namespace Brisela::Platform {
namespace {

// T comes from the default alone and must match the stored kind exactly; nothing is converted.
// After SetInt of 5, GetFloat with default 1.5 returns 1.5, not 5.
template <typename T>
T Read(const StoreValue* entry, const T& defaultValue) {
    if (!entry) return defaultValue;
    const T* value = std::get_if<T>(entry);
    return value ? *value : defaultValue;
}

}  // namespace

bool MemoryStore::HasKey(const std::string& key) const {
    return _entries.contains(key);
}
void MemoryStore::DeleteKey(const std::string& key) {
    _entries.erase(key);
}
void MemoryStore::DeleteAll() {
    _entries.clear();
}

int32_t MemoryStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Read(Find(key), defaultValue);
}
void MemoryStore::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}

float MemoryStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read(Find(key), defaultValue);
}
void MemoryStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read(Find(key), defaultValue);
}
void MemoryStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

// The pointer leads into the map itself: it stays valid while other keys are added, but not once
// its own entry is deleted.
const StoreValue* MemoryStore::Find(const std::string& key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

// Replaces the whole variant, so a key can change kind and never holds two values.
void MemoryStore::Set(const std::string& key, StoreValue value) {
    _entries.insert_or_assign(key, std::move(value));
}

// Visits in no particular order; visit must not add or delete entries, which could invalidate the
// running loop.
void MemoryStore::ForEach(
    const std::function<void(const std::string&, const StoreValue&)>& visit) const {
    for (const auto& [key, value] : _entries) visit(key, value);
}

}  // namespace Brisela::Platform
