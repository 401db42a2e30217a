// A key-value store that lives only in memory: the store tests and tools install, and the cache
// in front of the SQLite file.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreValue.h"

namespace Brisela::Platform {

class MemoryStore : public KeyValueStore {
  public:
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override {}

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;

    // The entry under key, or null when there is none.
    const StoreValue* Find(const std::string& key) const;
    void Set(const std::string& key, StoreValue value);
    void ForEach(const std::function<void(const std::string&, const StoreValue&)>& visit) const;

  private:
    std::unordered_map<std::string, StoreValue> _entries;
};

}  // namespace Brisela::Platform
