// Session analytics: the record of the games played in this app session, with the level, the
// outcome and the game's data text, for the session report.
#pragma once

#include <string>
#include <vector>

#include "services/BaseManager.h"

namespace Brisela::Pelloway {

class AnalyticsManager : public BaseManager {
    MT_TYPE_ORDER(AnalyticsManager, BaseManager, -15)

public:
    struct GameRecord {
        int level = 0;
        std::string status = "START";  // "START", "WIN" or "LOSE"
        std::string data = "{}";
    };

    // A game of this level starts; a game still open is left as started.
    void OnGameStarted(int level);
    // Closes the open game; does nothing without one.
    void OnGameFinished(bool win, const std::string& data);

    const std::vector<GameRecord>& games() const { return _games; }
    int nbStart() const { return _nbStart; }
    int nbWin() const { return _nbWin; }
    int nbLose() const { return _nbLose; }

    void Awake() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    std::vector<GameRecord> _games;
    int _open = -1;  // index of the open game in _games
    int _nbStart = 0, _nbWin = 0, _nbLose = 0;
};

}  // namespace Brisela::Pelloway
