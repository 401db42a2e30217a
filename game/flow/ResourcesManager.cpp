/*
 * Turns the stored level into a map template. Awake counts the numbered maps and sizes the cache,
 * GetMap picks an index and remembers the result, and _GetMap loads the template into its slot on
 * demand. Awake has to run before GetMap, because it replaces the scene's numberMaps with the real
 * count. While mapLast is set, a change of level has no effect on what GetMap returns.
 */
#include "game/flow/ResourcesManager.h"

#include <algorithm>
#include <set>

#include "game/board/Map.h"
#include "game/flow/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/AResourcesManager.h"

namespace Brisela {

void ResourcesManager::Awake() {
    QVBehaviour::Awake();
    int32_t counted = GetCount(PATH_MAP, "Map*");
    if (counted != numberMaps && numberMaps != 0)
        Platform::LogWarning("numberMaps " + std::to_string(numberMaps) + " in the scene, but " +
                                 std::to_string(counted) + " numbered maps in " + PATH_MAP +
                                 "; using " + std::to_string(counted),
                             this);
    numberMaps = counted;
    _maps.assign(static_cast<size_t>(std::max(numberMaps, 0)), nullptr);
}

Map* ResourcesManager::GetMap() {
    if (mapLast) return mapLast;
    int32_t n = dataManager()->GetLevel() - 1;
    // With 20 maps, levels 1 to 20 give indices 0 to 19; level 21 gives 20, which is past the end
    // and is replaced by a random index.
    if (n >= numberMaps) n = Platform::Random::Range(ignoreFirstMapRandom, numberMaps);
    // A null result leaves mapLast empty, so the next call chooses and loads again.
    mapLast = _GetMap(n);
    return mapLast;
}

Map* ResourcesManager::_GetMap(int32_t num) {
    if (numberMaps <= 0) return nullptr;
    if (static_cast<int32_t>(_maps.size()) != numberMaps)
        _maps.assign(static_cast<size_t>(numberMaps), nullptr);
    // A negative level (a store edited from outside) still lands on a valid index.
    int32_t i = ((num % numberMaps) + numberMaps) % numberMaps;
    // With 20 maps, a stored level of 0 arrives as num -1 and ends as index (-1 + 20) % 20 = 19. A
    // slot stays null after a failed load, so a later request tries again.
    if (!_maps[i]) {
        std::string path = PATH_MAP + "Map" + std::to_string(i);
        _maps[i] = AResourcesManager::Load<Map>(path);
        // The content is checked once per load, not on each request. A problem is logged, but the
        // template is still cached and returned.
        if (_maps[i])
            if (std::string problem = _maps[i]->ContentProblem(); !problem.empty())
                Platform::LogError(path + ".json: the board cannot be played: " + problem, this);
    }
    return _maps[i];
}

int32_t ResourcesManager::GetCount(const std::string& path, const std::string& pattern) {
    // "Map*" splits into "Map" and an empty ending. Without a star the whole pattern becomes the
    // beginning and the number goes at the end.
    size_t star = pattern.find('*');
    std::string before = pattern.substr(0, star);
    std::string after = star == std::string::npos ? "" : pattern.substr(star + 1);
    std::vector<std::string> listed = Platform::Resources::List(path);
    std::set<std::string> names(listed.begin(), listed.end());
    // Map0, Map1 and Map3 give 2: counting stops at the first gap, so each index below the result
    // has a listed name.
    int32_t c = 0;
    while (names.count(before + std::to_string(c) + after)) ++c;
    return c;
}

void ResourcesManager::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("numberMaps", numberMaps);
    f.Field("ignoreFirstMapRandom", ignoreFirstMapRandom);
    f.State("mapLast", mapLast);
}

}  // namespace Brisela
