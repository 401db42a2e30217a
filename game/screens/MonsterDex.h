// One entry of the monster dex: its monster in colour once the player has ever owned that kind,
// a faint black silhouette before.
#pragma once

#include "game/flow/QVBehaviour.h"
#include "platform/ui/Image.h"

namespace Brisela {

class Monster;

class MonsterDex : public QVBehaviour {
    MT_TYPE(MonsterDex, QVBehaviour)

public:
    static constexpr glm::vec4 kOwned{1, 1, 1, 1};
    static constexpr glm::vec4 kUnknown{0, 0, 0, 0.3f};

    Platform::Ref<Platform::Image> image;
    Platform::Ref<Monster> monster;

    void Refresh();

    void OnEnable() override { Refresh(); }
    void Reflect(Platform::FieldList& fields) override;
};

}  // namespace Brisela
