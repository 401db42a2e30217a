/*
 * Reads and writes progress straight through ADataManager, with a default for each value not
 * stored yet. NextLevel and PrevLevel read the level, change it and write it back, so the next
 * GetLevel returns their result.
 */
#include "game/flow/DataManager.h"

#include <algorithm>

#include "services/ADataManager.h"

namespace Brisela {

int32_t DataManager::GetLevel() const { return ADataManager::GetInt(LEVEL, DEFAULT_LEVEL); }

int32_t DataManager::NextLevel() {
    int32_t level = GetLevel() + 1;
    ADataManager::SetInt(LEVEL, level);
    return level;
}

int32_t DataManager::PrevLevel() {
    // At level 1 the subtraction gives 0, which the clamp lifts back to 1.
    int32_t level = std::max(GetLevel() - 1, DEFAULT_LEVEL);
    ADataManager::SetInt(LEVEL, level);
    return level;
}

std::string DataManager::GetPseudo() const { return ADataManager::GetString(PSEUDO, "Player"); }
void DataManager::SetPseudo(const std::string& pseudo) { ADataManager::SetString(PSEUDO, pseudo); }
int32_t DataManager::GetNumCharacter() const { return ADataManager::GetInt(NUMCHARACTER, -1); }
void DataManager::SetNumCharacter(int32_t num) { ADataManager::SetInt(NUMCHARACTER, num); }

void DataManager::UnlockNumCharacter(int32_t num) {
    // Each character has its own key: num 3 writes 1 under NUMCHARACTER3, apart from the plain key
    // that holds the choice.
    ADataManager::SetInt(NUMCHARACTER + std::to_string(num), 1);
}

bool DataManager::IsUnlockNumCharacter(int32_t num) {
    // Makes this query write to the store, which is why it is not const.
    UnlockNumCharacter(0);
    return ADataManager::GetInt(NUMCHARACTER + std::to_string(num), 0) == 1;
}

void DataManager::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Method("NextLevel", [this] { NextLevel(); });
    f.Method("PrevLevel", [this] { PrevLevel(); });
}

}  // namespace Brisela
