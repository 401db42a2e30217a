// The one road by which the game and the services persist values: typed reads with the
// caller's default and writes over the engine's key-value store. Every key is stored under
// its physical form: prefix + logical key + data version ("LEVEL" is stored as "LEVEL1").
// Booleans are stored as the integers 1 and 0; objects, arrays and dictionaries as JSON text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Brisela {

class ADataManager {
public:
    ADataManager() = delete;

    static std::string GetKey(const std::string& key);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Clears the whole store, other writers' entries included, only when forceDeletion is true.
    static void DeleteAll(bool forceDeletion);
    static void ForceSave();

    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static void SetInt(const std::string& key, int32_t value);
    // True only when the stored integer is exactly 1.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& value);
    static void SetString(const std::string& key, const std::string& value);

    // Structured values through nlohmann::json's to_json/from_json. A text that does not parse
    // as T throws the JSON library's error to the caller; the stored entry is left untouched.
    template <class T>
    static T GetObject(const std::string& key, const std::string& value) {
        return nlohmann::ordered_json::parse(GetString(key, value)).get<T>();
    }
    template <class T>
    static void SetObject(const std::string& key, const T& value) {
        SetString(key, nlohmann::ordered_json(value).dump());
    }
    template <class T>
    static std::vector<T> GetArray(const std::string& key, const std::string& value) {
        return GetObject<std::vector<T>>(key, value);
    }
    template <class T>
    static void SetArray(const std::string& key, const std::vector<T>& value) {
        SetObject(key, value);
    }

    // Dictionaries stored as a JSON array of {"Item1": key, "Item2": value} pairs, in the
    // dictionary's enumeration order. Two pairs with the same key throw std::invalid_argument.
    template <class K, class V>
    static std::map<K, V> GetDictionary(const std::string& key, const std::string& value) {
        std::map<K, V> result;
        for (const nlohmann::ordered_json& pair : GetObject<nlohmann::ordered_json>(key, value)) {
            K k = pair.at("Item1").get<K>();
            if (!result.emplace(k, pair.at("Item2").get<V>()).second)
                throw std::invalid_argument("duplicate key " + nlohmann::ordered_json(k).dump() +
                                            " in the stored dictionary " + GetKey(key));
        }
        return result;
    }
    template <class K, class V>
    static void SetDictionary(const std::string& key, const std::map<K, V>& value) {
        nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
        for (const auto& [k, v] : value) pairs.push_back({{"Item1", k}, {"Item2", v}});
        SetString(key, pairs.dump());
    }

private:
    static constexpr int32_t _version = 1;
    static inline const std::string _prefix;
};

}  // namespace Brisela
