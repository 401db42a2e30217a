// The player's progress between runs: the current level (1-based, only grows in play), a player
// name and a character choice with per-character unlock flags. Holds nothing in memory.
#pragma once

#include <cstdint>
#include <string>

#include "game/flow/QVBehaviour.h"

namespace Brisela {

class DataManager : public QVBehaviour {
    MT_TYPE(DataManager, QVBehaviour)

public:
    static inline const std::string LEVEL = "LEVEL";
    static inline const std::string PSEUDO = "PSEUDO";
    static inline const std::string NUMCHARACTER = "NUMCHARACTER";
    static constexpr int32_t DEFAULT_LEVEL = 1;

    int32_t GetLevel() const;
    int32_t NextLevel();
    // Never below DEFAULT_LEVEL.
    int32_t PrevLevel();
    std::string GetPseudo() const;
    void SetPseudo(const std::string& pseudo);
    int32_t GetNumCharacter() const;
    void SetNumCharacter(int32_t num);
    void UnlockNumCharacter(int32_t num);
    // Character 0 is unlocked first, so it always reads as unlocked.
    bool IsUnlockNumCharacter(int32_t num);

    void Reflect(Platform::FieldList& fields) override;
};

}  // namespace Brisela
