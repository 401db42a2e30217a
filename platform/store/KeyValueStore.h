// The persisted key-value store: 32-bit ints, 32-bit floats and strings by key.
// One entry per key; writing a key with another kind replaces the entry. A read of a key that
// holds another kind than asked returns the caller's default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Brisela::Platform {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every returned write durable now (the SQLite store is durable per write already).
    virtual void Save() = 0;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // The store the running program persists through; tests install a MemoryStore.
    static KeyValueStore& Current();
    static void SetCurrent(std::unique_ptr<KeyValueStore> store);
};

}  // namespace Brisela::Platform
