/*
 * Turns each logical key into its physical form through GetKey, then passes the typed read or
 * write to the current key-value store. No value is cached here, so a read goes to the store each
 * time. The header's JSON templates go through GetString and SetString.
 */
#include "services/ADataManager.h"

#include "platform/store/KeyValueStore.h"

namespace Brisela {
namespace {
Platform::KeyValueStore& Store() { return Platform::KeyValueStore::Current(); }
}  // namespace

// Raising _version makes reads miss entries written under the old number, which stay stored.
std::string ADataManager::GetKey(const std::string& key) {
    return _prefix + key + std::to_string(_version);
}

bool ADataManager::HasKey(const std::string& key) { return Store().HasKey(GetKey(key)); }
void ADataManager::DeleteKey(const std::string& key) { Store().DeleteKey(GetKey(key)); }

void ADataManager::DeleteAll(bool forceDeletion) {
    if (forceDeletion) Store().DeleteAll();
}

// The setters don't call Save themselves.
void ADataManager::ForceSave() { Store().Save(); }

int32_t ADataManager::GetInt(const std::string& key, int32_t defaultValue) {
    return Store().GetInt(GetKey(key), defaultValue);
}
void ADataManager::SetInt(const std::string& key, int32_t value) {
    Store().SetInt(GetKey(key), value);
}

bool ADataManager::GetBool(const std::string& key, bool defaultValue) {
    // The default takes the same 1/0 mapping; a stored 2 reads as false even when the default is
    // true.
    return Store().GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}
void ADataManager::SetBool(const std::string& key, bool value) {
    Store().SetInt(GetKey(key), value ? 1 : 0);
}

float ADataManager::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(GetKey(key), defaultValue);
}
void ADataManager::SetFloat(const std::string& key, float value) {
    Store().SetFloat(GetKey(key), value);
}

// `value` is the fallback for a missing key; GetObject parses it, so there it must be valid JSON.
std::string ADataManager::GetString(const std::string& key, const std::string& value) {
    return Store().GetString(GetKey(key), value);
}
void ADataManager::SetString(const std::string& key, const std::string& value) {
    Store().SetString(GetKey(key), value);
}

}  // namespace Brisela
