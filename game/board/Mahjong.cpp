/*
 * Moves a tile between locked and free and passes taps on to the team. Start locks it and wires
 * the button; from then on each physics step repeats the cover test and sets isLock and the tint,
 * which ClickUnselected relies on. The methods here read isSelected but leave setting it to
 * others, and while it is set the cover test rests.
 */
#include "game/board/Mahjong.h"

#include "game/board/SpecialTiles.h"
#include "game/flow/Game.h"
#include "game/screens/Cam.h"
#include "game/team/Monster.h"
#include "game/team/Player.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "services/QVManager.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

namespace Brisela {

void Mahjong::Start() {
    if (auto* canvas = gameObject()->GetComponentInChildren<Platform::Canvas>(true); canvas && cam())
        canvas->worldCamera = cam()->qvCamera;
    _mesh = gameObject()->GetComponent<Platform::MeshRenderer>();
    startPos = transform()->position();
    startParent = transform()->parent();
    Lock();
    // The listener holds a Ref and tests it, because the button may fire after the tile is gone.
    if (bSelect)
        bSelect->onClick.AddListener([self = Platform::Ref<Mahjong>(this)] {
            if (self && !self->isSelected) self->ClickUnselected();
        });
}

void Mahjong::Init() {
    if (!spriteRenderer) return;
    // The special kind must be tested first: Map deals a monster to special tiles too, so both can
    // be set.
    if (tile) spriteRenderer->sprite = tile->tileSprite;
    else if (monster) spriteRenderer->sprite = monster->monsterIcon;
}

bool Mahjong::IsCovered() const {
    const Platform::Transform* t = transform();
    Platform::RaycastHit hit;
    // The sweep follows the tile's own up axis and starts at its own position, so a tile can only
    // be free if its own collider is not counted as a hit.
    return Platform::Physics::BoxCast(t->position(), kCoverHalfExtents, t->up(), hit, t->rotation(),
                                      Platform::Physics::kInfinity,
                                      Platform::Physics::kDefaultRaycastLayers);
}

void Mahjong::FixedUpdate() {
    // A selected tile keeps its last lock state. ArrowCatch depends on this to keep carried tiles
    // locked.
    if (isSelected) return;
    if (IsCovered()) Lock();
    else Unlock();
}

void Mahjong::SetBodyTint(const glm::vec4& color) {
    if (_mesh)
        if (Platform::Material* m = _mesh->material(1)) m->color = color;
}

void Mahjong::Lock() {
    isLock = true;
    // A legendary tile changes only its flag and keeps its own colours.
    if (!isLegendary) SetBodyTint(kLockedTint);
}

void Mahjong::Unlock() {
    isLock = false;
    if (isLegendary) return;
    SetBodyTint(kFree);
    if (spriteRenderer) spriteRenderer->color = kFree;
}

void Mahjong::SetColliderEnabled(bool enabled) {
    for (auto* c : gameObject()->GetComponents<Platform::Collider>()) c->SetEnabled(enabled);
}

void Mahjong::ClickUnselected() {
    if (isLock) return;
    if (!game() || game()->state() != Game::States::Playing) return;
    qvManager()->vibrationManager->LightImpact(0.03f, "");
    // Set before Select, so the value is already in place when the team handles the tile.
    if (tile) player()->specialSelection = 3;
    player()->Select(this);
    qvManager()->soundManager->PlayEffect("SelectCard", 1, Platform::Random::Range(0.8f, 1.2f), "",
                                          0.03f);
}

void Mahjong::ClickSelected() {
    if (!game() || game()->state() != Game::States::Playing) return;
    qvManager()->vibrationManager->LightImpact(0.03f, "");
    player()->Deselect(this);
    qvManager()->soundManager->PlayEffect("SelectCard", 1, Platform::Random::Range(0.8f, 1.2f), "",
                                          0.03f);
}

void Mahjong::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("bSelect", bSelect);
    f.Field("spriteRenderer", spriteRenderer);
    f.State("monster", monster);
    f.State("tile", tile);
    f.State("isSelected", isSelected);
    f.State("isLock", isLock);
    f.State("isLegendary", isLegendary);
    f.State("startPos", startPos);
    f.State("startParent", startParent);
    f.Method("ClickUnselected", [this] { ClickUnselected(); });
}

}  // namespace Brisela
