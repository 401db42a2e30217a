/*
 * Keeps a record per started game and counts of unfinished, won and lost ones; finishing completes
 * the record that the latest start opened.
 */
#include "services/AnalyticsManager.h"

#include "services/QVManager.h"

namespace Brisela::Pelloway {

void AnalyticsManager::Awake() { qvManager()->analyticsManager = this; }

void AnalyticsManager::OnGameStarted(int level) {
    _games.push_back({level, "START", "{}"});
    _open = static_cast<int>(_games.size()) - 1;
    ++_nbStart;
}

void AnalyticsManager::OnGameFinished(bool win, const std::string& data) {
    // A finish with no open game is ignored, so a repeated call cannot count twice.
    if (_open < 0) return;
    GameRecord& game = _games[_open];
    game.data = data;
    // _nbStart counts unfinished games: three starts and two finishes leave 1.
    --_nbStart;
    if (win) {
        game.status = "WIN";
        ++_nbWin;
    } else {
        game.status = "LOSE";
        ++_nbLose;
    }
    _open = -1;
}

void AnalyticsManager::Reflect(Platform::FieldList& f) {
    f.State("nb_start", _nbStart);
    f.State("nb_win", _nbWin);
    f.State("nb_lose", _nbLose);
}

}  // namespace Brisela::Pelloway
