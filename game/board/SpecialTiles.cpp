/*
 * Carries out the effects of tapped special tiles. Selected creates the effect object, whose Start
 * launches either DoRed for a bomb or DoMove for a pair of arrows. Tiles caught by the blast or by
 * ArrowCatch are struck from the map's list of plain tiles, and once the effect has run the team's
 * CheckEnd is called, since the board may have changed with no tap.
 */
#include "game/board/SpecialTiles.h"

#include <algorithm>

#include "game/board/Mahjong.h"
#include "game/board/Map.h"
#include "game/flow/Game.h"
#include "game/team/Player.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"

namespace Brisela {
namespace {
using Platform::GameObject;
namespace Tweens = Platform::Tweens;
Platform::Engine& E() { return Platform::Engine::Current(); }

// Searches only the plain list; without a game or map, or for a tile not listed, nothing changes.
void TakeOffBoard(Mahjong* tile) {
    Game* game = QVBehaviour::GAME.get();
    if (Map* map = game ? game->map() : nullptr)
        std::erase(map->mahjongs, Platform::Ref<Mahjong>(tile));
}
}  // namespace

void SpecialTiles::Selected(Platform::Transform* tr) {
    if (!tileObject) return;
    GameObject* effect = E().Instantiate(*tileObject);
    effect->transform()->SetPosition(tr->position() + glm::vec3(0, 0.2f, 0));
    // glm::quat takes w first, so this is the identity: the effect ignores the tapped tile's
    // rotation.
    effect->transform()->SetRotation(glm::quat(1, 0, 0, 0));
}

void SpecialTiles::DoMove(GameObject* go1, GameObject* go2, float sp, const glm::vec3& dir) {
    if (go1) Tweens::Move(go1->transform(), go1->transform()->position() + dir, sp);
    if (!go2) return;
    Platform::Ref<GameObject> effect(gameObject());
    // Both flights last sp seconds, so the end of this one stands for both.
    Tweens::Move(go2->transform(), go2->transform()->position() - dir, sp).OnComplete([effect] {
        if (effect) E().Destroy(effect);
        // The arrows may have carried off the last tiles that could reach a slot.
        if (Player* team = QVBehaviour::PLAYER.get()) team->CheckEnd();
    });
}

// The blast waits for the colour tween, and its callbacks hold Refs because the effect or its part
// may be gone by then.
void SpecialTiles::DoRed(Platform::Material* mat, GameObject* toDestroy) {
    Platform::Ref<SpecialTiles> self(this);
    Platform::Ref<GameObject> part(toDestroy);
    auto blast = [self, part] {
        if (!self) return;
        if (self->fx) self->fx->SetActive(true);
        if (part) E().Destroy(part);
        glm::vec3 at = self->transform()->position();
        for (Platform::Collider* c : Platform::Physics::OverlapSphere(at, 1.0f, Platform::Physics::kAllLayers)) {
            auto* tile = c->gameObject()->GetComponent<Mahjong>();
            if (!tile) continue;
            float y = tile->transform()->position().y;
            // Narrows the sphere to a height band. Selected places the effect 0.2 above the tapped
            // tile, so for a tile at height 1 the centre is 1.2 and tiles between 0.7 and 1.7 are
            // hit.
            if (y > at.y - 0.5f && y < at.y + 0.5f) {
                TakeOffBoard(tile);
                E().Destroy(tile->gameObject());
            }
        }
        // The blast may have taken the last tiles that could reach a slot.
        if (Player* team = QVBehaviour::PLAYER.get()) team->CheckEnd();
        // The blast shows a moment, then the effect leaves the scene with it.
        self->InvokeCallback(0.6f, [self] {
            if (self) E().Destroy(self->gameObject());
        });
    };
    // With no material there is no tween to wait for, so the blast comes at once.
    if (!mat) {
        blast();
        return;
    }
    Tweens::Color(mat, glm::vec4(1, 0, 0, 1), 1.0f).OnComplete(blast);
}

void SpecialTiles::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("tileSprite", tileSprite);
    f.Field("tileObject", tileObject);
    f.Field("fx", fx);
}

void TileBomb::Start() {
    auto* renderer = gameObject()->GetComponentInChildren<Platform::MeshRenderer>(true);
    DoRed(renderer ? renderer->material(0) : nullptr, bomb);
}

void TileBomb::Reflect(Platform::FieldList& f) {
    SpecialTiles::Reflect(f);
    f.Field("bomb", bomb);
}

void TileHorizontal::Start() {
    transform()->SetLocalScale(glm::vec3(0.3f));
    // speed is passed as the flight time in seconds, so a larger value is slower: 1 covers the 14
    // units in one second, 2 takes twice as long. r flies towards +x and l towards -x.
    DoMove(r, l, speed, {14, 0, 0});
}

void TileHorizontal::Reflect(Platform::FieldList& f) {
    SpecialTiles::Reflect(f);
    f.Field("l", l);
    f.Field("r", r);
    f.Field("speed", speed);
}

void TileVertical::Start() {
    transform()->SetLocalScale(glm::vec3(0.3f));
    // The same flight along z: u towards +z, d towards -z.
    DoMove(u, d, speed, {0, 0, 14});
}

void TileVertical::Reflect(Platform::FieldList& f) {
    SpecialTiles::Reflect(f);
    f.Field("u", u);
    f.Field("d", d);
    f.Field("speed", speed);
}

void ArrowCatch::OnTriggerEnter(Platform::Collider& other) {
    GameObject* caught = other.gameObject();
    if (!caught->CompareTag("Mahjong")) return;
    auto* tile = caught->GetComponent<Mahjong>();
    caught->transform()->SetParent(transform(), true);
    // A tagged object without a Mahjong component is still carried, but has no tile state to
    // change.
    if (!tile) return;
    tile->isLock = true;
    // A carried tile is gone from play: no tap, no cover test may free it again.
    tile->isSelected = true;
    if (tile->bSelect) tile->bSelect->interactable = false;
    TakeOffBoard(tile);
}

}  // namespace Brisela
