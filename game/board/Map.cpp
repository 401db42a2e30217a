/*
 * Takes a level from the deal to the verdict. Awake deals the tiles into two lists and collects
 * the enemies; EndMahjongPhase clears what is left of both lists, resets the team and schedules
 * StartFighting. The verdict rests only on whether the enemies list or the player's team is empty,
 * so a fallen fighter has to be off its list before CheckWinOrLose is called.
 */
#include "game/board/Map.h"

#include <glm/geometric.hpp>

#include "game/board/Mahjong.h"
#include "game/board/SpecialTiles.h"
#include "game/flow/Game.h"
#include "game/team/Monster.h"
#include "game/team/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "services/QVManager.h"
#include "services/SoundManager.h"

namespace Brisela {
namespace Tweens = Platform::Tweens;

void Map::Awake() {
    QVBehaviour::Awake();
    RandomizeMahjong(false);
    if (enemiesParent)
        for (Monster* m : enemiesParent->gameObject()->GetComponentsInChildren<Monster>(false)) {
            enemies.push_back(m);
            m->set_isEnemy(true);
        }
}

// Reports only the first lack found. A board without enemies matters because StartFighting would
// count it as won at once.
std::string Map::ContentProblem() const {
    if (monsters.empty()) return "it deals no monster kind";
    if (strangeTiles.empty()) return "it has no special tile kind";
    if (!enemiesParent || !enemiesParent->gameObject()->GetComponentInChildren<Monster>(false))
        return "it has no enemy";
    return "";
}

void Map::RandomizeMahjong(bool /*spriteRendererSet*/) {
    int specials = 0;
    for (Mahjong* tile : gameObject()->GetComponentsInChildren<Mahjong>(false)) {
        if (!monsters.empty())
            tile->monster = monsters[Platform::Random::Range(0, static_cast<int>(monsters.size()))];
        // Drawn for every tile, also once two special tiles exist.
        int draw = Platform::Random::Range(0, 10);
        // The draw runs from 0 to 9, so 7, 8 and 9 make a tile special: three chances in ten. With
        // draws 8, 3, 7, 9 the first and third tiles become special and the fourth stays plain, as
        // two exist by then.
        if (draw >= 7 && specials < 2 && !strangeTiles.empty()) {
            tile->tile =
                strangeTiles[Platform::Random::Range(0, static_cast<int>(strangeTiles.size()))];
            mahjongSpecials.push_back(tile);
            ++specials;
        } else {
            mahjongs.push_back(tile);
        }
        // Comes last because Init chooses the face from the monster and kind set above.
        tile->Init();
    }
}

void Map::ShowMahjong(bool show) {
    for (auto* list : {&mahjongs, &mahjongSpecials})
        for (auto& tile : *list)
            if (tile) tile->gameObject()->SetActive(show);
}

Mahjong* Map::FoundTypeMonsterInMap(const Platform::Sprite* iconMonster) const {
    for (auto& tile : mahjongs) {
        if (!tile || tile->isLock || tile->isSelected) continue;
        // Compares sprite pointers, so two sprites with the same picture do not match.
        if (tile->spriteRenderer && tile->spriteRenderer->sprite == iconMonster) return tile;
    }
    return nullptr;
}

void Map::EndMahjongPhase() {
    glm::vec3 centre = transform()->position();
    std::string key = std::to_string(GetInstanceID());
    for (auto* list : {&mahjongs, &mahjongSpecials}) {
        for (auto& entry : *list) {
            Mahjong* tile = entry;
            if (!tile) continue;
            Platform::Transform* t = tile->transform();
            // The delay in seconds is a third of the distance, so a tile 1.5 units from the centre
            // pops after 0.5 s.
            float d = glm::distance(t->position(), centre) / 3.0f;
            Tweens::Move(t, t->position() + glm::vec3(0, 0.25f, 0), 0.175f)
                .SetDelay(d)
                .SetLoops(2, Platform::LoopType::Yoyo);
            InvokeCallback(d, [this, key] {
                qvManager()->soundManager->PlayEffect("Pop", 1, Platform::Random::Range(0.8f, 1.2f),
                                                      key, 0.03f);
            });
            // A Ref rather than a raw pointer, as the tile may be destroyed before its shrinking
            // ends.
            Platform::Ref<Platform::GameObject> object(tile->gameObject());
            Tweens::Scale(t, 0.01f, 0.25f)
                .SetEase(Platform::Ease::OutQuart)
                .SetDelay(d)
                .OnComplete([object] {
                    if (object) Platform::Engine::Current().Destroy(object);
                });
        }
    }
    player()->ResetAll();
    // Leaves time for the wave: a tile 5.25 units out starts at 1.75 s and has shrunk by 2 s.
    InvokeCallback(2.0f, [this] { StartFighting(); });
}

void Map::StartFighting() {
    player()->StartFight();
    for (auto& enemy : enemies)
        if (enemy) enemy->Fight();
    // A side with nobody to fight would wait for ever for a death: decide at once.
    if (enemies.empty() || player()->playerTeam.empty()) CheckWinOrLose();
}

void Map::CheckWinOrLose() {
    // Enemies are checked first, so the level is won if both sides are empty. While both still
    // have fighters nothing happens, so calling this early does no harm.
    if (enemies.empty()) {
        game()->Win();
        for (auto& m : player()->playerTeam)
            if (m) m->Stop();
    } else if (player()->playerTeam.empty()) {
        game()->Lose();
        for (auto& m : enemies)
            if (m) m->Stop();
    }
}

void Map::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("monsters", monsters);
    f.Field("strangeTiles", strangeTiles);
    f.Field("enemiesParent", enemiesParent);
    f.State("enemies", enemies);
    f.State("mahjongs", mahjongs);
    f.State("mahjongSpecials", mahjongSpecials);
    f.Method("EndMahjongPhase", [this] { EndMahjongPhase(); });
    f.Method("StartFighting", [this] { StartFighting(); });
}

}  // namespace Brisela
