// Packed content by resource path ("Maps/Map0", no extension) under one resources root:
// templates, scenes and assets as JSON. Loaded resources are cached for the run. A path can
// never leave the root: absolute paths, "..", "." and empty segments and backslashes are refused,
// and so is a file that resolves (through links) outside the root.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace Brisela::Platform {

class GameObject;
class Object;
class Scene;

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The resource of `type` at `path` (a template's root object, a component on that root, or
    // an asset), or null when there is none. A malformed file is logged with its file, object
    // and field, and loads as null.
    static Object* Load(const std::string& path, const TypeInfo& type);
    template <class T>
    static T* Load(const std::string& path) {
        return static_cast<T*>(Load(path, T::StaticType()));
    }

    // Every resource of `type` directly in `folder`, with its name, in name order.
    static std::vector<std::pair<std::string, Object*>> LoadAll(const std::string& folder,
                                                                const TypeInfo& type);
    template <class T>
    static std::vector<std::pair<std::string, T*>> LoadAll(const std::string& folder) {
        std::vector<std::pair<std::string, T*>> typed;
        for (auto& [name, o] : LoadAll(folder, T::StaticType()))
            typed.emplace_back(name, static_cast<T*>(o));
        return typed;
    }

    // A fresh scene from its file (never cached); throws ContentError when the file is
    // missing or malformed.
    static std::unique_ptr<Scene> LoadScene(const std::string& path);

    // The names of the files directly in `folder` (resource names, without extension).
    static std::vector<std::string> List(const std::string& folder);

    // The file behind a resource path, or nullopt when the path is unsafe or names no file.
    static std::optional<std::filesystem::path> Resolve(const std::string& path);
    static bool IsSafePath(const std::string& path);

    // The resource path a cached resource was loaded from, empty for others.
    static std::string PathOf(const Object* resource);

    // Drops the cache (tests that swap the root).
    static void UnloadAll();
};

}  // namespace Brisela::Platform
