// One board tile: a face showing its monster (or its special kind), locked while anything lies
// above its footprint (an upward box sweep every physics step), handed to the team when tapped.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/flow/QVBehaviour.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Button.h"

namespace Brisela {

class Monster;
class SpecialTiles;

class Mahjong : public QVBehaviour {
    MT_TYPE(Mahjong, QVBehaviour)

public:
    static constexpr glm::vec4 kLockedTint{1, 0.85f, 0.7f, 1};
    static constexpr glm::vec4 kFree{1, 1, 1, 1};
    // Half extents of the cover sweep along the tile's x, y and z axes.
    static constexpr glm::vec3 kCoverHalfExtents{0.33f, 0.25f, 0.66f};

    Platform::Ref<Platform::Button> bSelect;
    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
    Platform::Ref<Monster> monster;
    Platform::Ref<SpecialTiles> tile;
    bool isSelected = false;
    bool isLock = true;
    bool isLegendary = false;
    glm::vec3 startPos{0, 0, 0};
    Platform::Ref<Platform::Transform> startParent;

    // Shows the special kind's face, or the monster's icon.
    void Init();
    void Lock();
    void Unlock();
    void ClickUnselected();
    void ClickSelected();
    // True when something lies above the tile's footprint.
    bool IsCovered() const;
    // The tile's collider switched on or off (off while it sits in a slot).
    void SetColliderEnabled(bool enabled);

    void Start() override;
    void FixedUpdate() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    void SetBodyTint(const glm::vec4& color);

    Platform::Ref<Platform::MeshRenderer> _mesh;
};

}  // namespace Brisela
