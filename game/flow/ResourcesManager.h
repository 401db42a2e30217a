// The map catalogue: which map template the current level plays. Levels 1..N play Maps/Map0..
// Map(N-1) in order; later levels draw a map at random from ignoreFirstMapRandom..N-1. The
// choice is kept in mapLast until a win clears it, so a retry plays the same map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/QVBehaviour.h"

namespace Brisela {

class Map;

class ResourcesManager : public QVBehaviour {
    MT_TYPE(ResourcesManager, QVBehaviour)

public:
    static inline const std::string PATH_MAP = "Maps/";

    // Recomputed at creation from the consecutively numbered map templates in resources.
    int32_t numberMaps = 0;
    int32_t ignoreFirstMapRandom = 0;
    Platform::Ref<Map> mapLast;

    Map* GetMap();
    // Map index num modulo numberMaps, loaded on first use; null when the template is missing.
    Map* _GetMap(int32_t num);

    // Number of templates in `path` named like `pattern` ("Map*") with * replaced by 0, 1, 2...
    // without a gap.
    static int32_t GetCount(const std::string& path, const std::string& pattern);

    void Awake() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    std::vector<Platform::Ref<Map>> _maps;
};

}  // namespace Brisela
