/*
 * Tints a dex entry from a saved flag whenever the entry is activated; a kind gained while it is
 * showing appears at the next Refresh.
 */
#include "game/screens/MonsterDex.h"

#include "game/team/Monster.h"
#include "platform/ui/Shadow.h"
#include "services/ADataManager.h"

namespace Brisela {

void MonsterDex::Refresh() {
    if (!monster || !image) return;
    // The key joins Save and the monster's id, so id 7 reads Save7. A kind with no stored flag
    // counts as not owned.
    bool owned = ADataManager::GetBool("Save" + std::to_string(monster->id), false);
    image->color = owned ? kOwned : kUnknown;
    if (auto* shadow = image->gameObject()->GetComponent<Platform::Shadow>()) shadow->SetEnabled(owned);
}

void MonsterDex::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("image", image);
    f.Field("monster", monster);
}

}  // namespace Brisela
