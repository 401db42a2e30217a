// The loader through which game and services read packed content: one resource by path, or every
// resource of a kind in a folder keyed by name. Logs what it loaded when resource logging is on.
#pragma once

#include <map>
#include <string>

#include "platform/content/Resources.h"

namespace Brisela {

class AResourcesManager {
public:
    AResourcesManager() = delete;

    template <class T>
    static T* Load(const std::string& path) {
        return Platform::Resources::Load<T>(path);
    }

    template <class T>
    static std::map<std::string, T*> LoadDictionary(const std::string& path) {
        std::map<std::string, T*> loaded;
        for (auto& [name, resource] : Platform::Resources::LoadAll<T>(path)) loaded[name] = resource;
        DebugLog("[" + path + "] : " + std::to_string(loaded.size()) + " " + T::StaticType().name +
                 " load !");
        return loaded;
    }

    // "[Pelloway - Ressource Loader] " + message, when the ResourceLoad log category is active.
    static void DebugLog(const std::string& message);
};

}  // namespace Brisela
