/*
 * Turns resource paths into cached templates and assets, and reads scenes afresh. Load trims and
 * checks the path text, looks in the cache, and only on a miss goes through Resolve, which tries
 * the known extensions and checks that links stay under the root. The parsed result goes into the
 * cache, which owns it, so pointers from Load and LoadAll live until UnloadAll or SetRoot.
 * LoadScene shares Resolve and ParseFile but hands the scene to its caller, and throws where Load
 * logs and returns null.
 */
#include "platform/content/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteFile.h"

namespace Brisela::Platform {
namespace fs = std::filesystem;
namespace {

// One cached result: a template's root or an asset, or neither with failed set. Keeping the
// failure means a broken file is read and logged once, not at every Load.
struct Entry {
    std::unique_ptr<GameObject> root;
    std::unique_ptr<Asset> asset;
    bool failed = false;
};

struct State {
    fs::path root = MT_SOURCE_RESOURCES;
    std::map<std::string, Entry> cache;
    // Reverse index for PathOf. It is cleared together with the cache, so an address reused by a
    // later object cannot give an old path.
    std::map<const Object*, std::string> paths;
    std::set<std::string> loading;  // guards against files that refer to themselves
};

State& S() {
    static State state;
    return state;
}

// Tried in this order: where A.json and A.png both exist, the path A means the JSON file.
const char* kExtensions[] = {".json", ".png"};

Json ParseFile(const fs::path& file, const std::string& display) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(display, "", "", "cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return Json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(display, "", "", std::string("is not valid JSON: ") + e.what());
    }
}

std::string Normalise(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    // The cache is keyed by path without the root, so old entries would otherwise answer for files
    // under the new one.
    UnloadAll();
    S().root = root;
}

const fs::path& Resources::Root() { return S().root; }

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find(':') != std::string::npos) return false;
    if (path.find('\0') != std::string::npos) return false;
    std::string rest = Normalise(path);
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        // Cuts out one segment. "a/../b" gives "a", then ".." and is refused; "a//b" is refused at
        // its empty second segment.
        std::string part = rest.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

namespace {
bool InsideRoot(const fs::path& file) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(S().root, ec);
    if (ec) return false;
    fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return false;
    // Compares whole path elements, not characters, so /data/res2 does not count as inside
    // /data/res.
    auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return rootEnd == root.end();
}

// A file at `path` exists but lies (through links) outside the root.
bool LeavesRoot(const std::string& path) {
    for (const char* ext : kExtensions) {
        fs::path file = S().root / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec) && !InsideRoot(file)) return true;
    }
    return false;
}
}  // namespace

std::optional<fs::path> Resources::Resolve(const std::string& path) {
    if (!IsSafePath(path)) return std::nullopt;
    for (const char* ext : kExtensions) {
        fs::path file = S().root / (Normalise(path) + ext);
        // With an error code, a file that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(file, ec) && InsideRoot(file)) return file;
    }
    return std::nullopt;
}

Object* Resources::Load(const std::string& rawPath, const TypeInfo& type) {
    std::string path = Normalise(rawPath);
    if (!IsSafePath(path)) {
        LogError("resource path \"" + rawPath + "\" is refused: it must stay inside the resources root");
        return nullptr;
    }
    State& s = S();
    auto it = s.cache.find(path);
    if (it == s.cache.end()) {
        std::optional<fs::path> file = Resolve(path);
        if (!file) {
            // Refused, not missing: say so, as for unsafe path text.
            if (LeavesRoot(path))
                LogError("resource path \"" + rawPath +
                         "\" is refused: it leads outside the resources root");
            // Nothing is cached here, so a later Load looks on disk again.
            return nullptr;
        }
        // A path enters the cache only after its file has been read, so meeting it here means a
        // nested Load of the same file; without the check that would recurse without end.
        if (s.loading.count(path)) {
            LogError(path + ": refers to itself through its references");
            return nullptr;
        }
        s.loading.insert(path);
        Entry entry;
        std::string display = path + file->extension().string();
        try {
            if (file->extension() == ".png") {
                entry.asset = LoadSpriteFile(*file, display);
                entry.asset->set_name(fs::path(path).filename().string());
                entry.asset->set_resourcePath(path);
            } else {
            Json document = ParseFile(*file, display);
            // A non-string kind is a content fault too, not a bare JSON type error.
            std::string kind;
            if (document.is_object() && document.contains("kind"))
                kind = document["kind"].is_string() ? document["kind"].get<std::string>()
                                                    : document["kind"].dump();
            if (kind == "asset") {
                entry.asset = ReadAsset(document, display);
                entry.asset->set_name(fs::path(path).filename().string());
                entry.asset->set_resourcePath(path);
            } else if (kind == "template") {
                entry.root = ReadTemplate(document, display);
            } else {
                // A scene ends up here too, as does a document without a kind, whose message shows
                // an empty one.
                throw ContentError(display, "", "kind",
                                   "expected \"template\" or \"asset\" here, got \"" + kind + "\"");
            }
            }
        } catch (const ContentError& e) {
            LogError(e.what());
            // Drops whatever was built before the error; the failed entry still goes into the
            // cache below.
            entry = Entry{};
            entry.failed = true;
        } catch (const std::exception& e) {
            // Whatever else failed, the message still names the file.
            LogError(ContentError::Format(display, "", "", e.what()));
            entry = Entry{};
            entry.failed = true;
        }
        // Both handlers fall through to here, so the path leaves the set after a failed read as
        // well.
        s.loading.erase(path);
        it = s.cache.emplace(path, std::move(entry)).first;
        if (it->second.root) s.paths[it->second.root.get()] = path;
        if (it->second.asset) s.paths[it->second.asset.get()] = path;
    }
    Entry& e = it->second;
    if (e.failed) return nullptr;
    // A resource of another type is not an error: the caller gets null without a log line.
    if (e.asset) return type.isInstance(e.asset.get()) ? e.asset.get() : nullptr;
    if (!e.root) return nullptr;
    if (type.isInstance(e.root.get())) return e.root.get();
    return e.root->GetComponent(type);
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> names;
    std::string dir = Normalise(folder);
    if (!dir.empty() && !IsSafePath(dir)) return names;
    fs::path full = dir.empty() ? S().root : S().root / dir;
    std::error_code ec;
    if (!fs::is_directory(full, ec) || !InsideRoot(full)) return names;
    for (auto& item : fs::directory_iterator(full, ec)) {
        if (!item.is_regular_file()) continue;
        for (const char* ext : kExtensions)
            if (item.path().extension() == ext) names.push_back(item.path().stem().string());
    }
    // Directory iteration has no set order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::pair<std::string, Object*>> Resources::LoadAll(const std::string& folder,
                                                                const TypeInfo& type) {
    std::vector<std::pair<std::string, Object*>> found;
    std::string dir = Normalise(folder);
    for (const std::string& name : List(dir)) {
        // Each listed file is loaded whatever its type and its outcome stays cached; those that
        // fail or do not match the type are left out.
        if (Object* o = Load(dir.empty() ? name : dir + "/" + name, type)) found.emplace_back(name, o);
    }
    return found;
}

std::unique_ptr<Scene> Resources::LoadScene(const std::string& rawPath) {
    std::string path = Normalise(rawPath);
    std::string display = path + ".json";
    std::optional<fs::path> file = Resolve(path);
    if (!file) throw ContentError(display, "", "", "no such scene in " + S().root.string());
    try {
        return ReadScene(ParseFile(*file, display), display);
    } catch (const ContentError&) {
        // Already in the promised form, so it passes unchanged.
        throw;
    } catch (const std::exception& e) {
        throw ContentError(display, "", "", e.what());  // the promised error type, naming the file
    }
}

std::string Resources::PathOf(const Object* resource) {
    auto it = S().paths.find(resource);
    return it == S().paths.end() ? std::string() : it->second;
}

void Resources::UnloadAll() {
    S().cache.clear();
    S().paths.clear();
}

}  // namespace Brisela::Platform
