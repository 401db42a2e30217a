// Special tiles: a bomb that clears its own layer around it, and arrows that fly along the
// board's x or z axis carrying away every tile they touch. The same classes serve as the kinds
// the board deals (templates) and as the effect objects a tapped special tile creates.
#pragma once

#include <glm/vec3.hpp>

#include "game/flow/QVBehaviour.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace Brisela {

class SpecialTiles : public QVBehaviour {
    MT_TYPE(SpecialTiles, QVBehaviour)

public:
    Platform::Ref<Platform::Sprite> tileSprite;
    Platform::Ref<Platform::GameObject> tileObject;
    Platform::Ref<Platform::GameObject> fx;

    // Creates the effect object at the tapped tile's place, at the scene's top level.
    void Selected(Platform::Transform* tr);
    void Call(Platform::Transform* tr) { Selected(tr); }
    // Flies go1 by +dir and go2 by -dir over sp seconds, then removes the effect object.
    void DoMove(Platform::GameObject* go1, Platform::GameObject* go2, float sp, const glm::vec3& dir);
    // Glows mat red for 1 s, then blasts the tiles around on this layer and removes toDestroy.
    void DoRed(Platform::Material* mat, Platform::GameObject* toDestroy);

    void Reflect(Platform::FieldList& fields) override;
};

class TileBomb : public SpecialTiles {
    MT_TYPE(TileBomb, SpecialTiles)

public:
    Platform::Ref<Platform::GameObject> bomb;

    void Start() override;
    void Reflect(Platform::FieldList& fields) override;
};

class TileHorizontal : public SpecialTiles {
    MT_TYPE(TileHorizontal, SpecialTiles)

public:
    Platform::Ref<Platform::GameObject> l, r;
    float speed = 1;

    void Start() override;
    void Reflect(Platform::FieldList& fields) override;
};

class TileVertical : public SpecialTiles {
    MT_TYPE(TileVertical, SpecialTiles)

public:
    Platform::Ref<Platform::GameObject> u, d;
    float speed = 1;

    void Start() override;
    void Reflect(Platform::FieldList& fields) override;
};

// On each arrow: a tile that enters its trigger volume travels with it and leaves the board.
class ArrowCatch : public QVBehaviour, public Platform::TriggerReceiver {
    MT_TYPE(ArrowCatch, QVBehaviour)

public:
    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Brisela
