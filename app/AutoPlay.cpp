/*
 * Plays a level by clicking the menu buttons and letting TapBot tap tiles, then turns the results
 * into JSON lines. PlayLevel advances the current engine itself, so it needs a loaded scene. It
 * waits for the home state, plays until the state leaves Playing or the time limit passes, and
 * clicks the button that fits the outcome.
 */
#include "app/AutoPlay.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/TapBot.h"
#include "game/board/Map.h"
#include "game/flow/DataManager.h"
#include "game/flow/Game.h"
#include "game/screens/Menus.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Brisela::App {
namespace {
void RunFrames(int n) {
    for (int i = 0; i < n; ++i) Platform::Engine::Current().Frame(AutoPlay::kFrame);
}
}  // namespace

LevelResult AutoPlay::PlayLevel() {
    LevelResult result;
    Game* game = QVBehaviour::GAME.get();
    if (!game) return result;
    // Let the home screen start up, as a person would see it before tapping play.
    for (int i = 0; i < 600 && game->state() != Game::States::Home; ++i) RunFrames(1);
    RunFrames(2);
    result.level = game->dataManager()->GetLevel();
    result.map = game->map() ? game->map()->gameObject()->name() : "";
    double start = Platform::Time::time();
    game->menuHome->bPlay->Click();
    int frame = 0;
    while (game->state() == Game::States::Playing && Platform::Time::time() - start < kLevelLimit) {
        // A tap every 12 frames, a person's pace; the bot finds nothing once the phase is over.
        if (frame++ % 12 == 0) TapBot::TapOnce();
        RunFrames(1);
    }
    result.seconds = Platform::Time::time() - start;
    // A level still in Playing at the time limit is neither won nor lost, so finished becomes
    // false here.
    result.finished = game->state() == Game::States::Win || game->state() == Game::States::Lose;
    result.win = game->state() == Game::States::Win;
    RunFrames(2);  // the end screen starts up
    if (game->state() == Game::States::Win) game->menuWin->bNext->Click();
    else if (game->state() == Game::States::Lose) game->menuLose->bRetry->Click();
    else game->menuGame->bBack->Click();
    RunFrames(1);
    return result;
}

std::string AutoPlay::Describe(const LevelResult& r) {
    nlohmann::ordered_json line;
    line["level"] = r.level;
    line["map"] = r.map;
    line["verdict"] = r.finished ? (r.win ? "win" : "lose") : "unfinished";
    line["seconds"] = std::round(r.seconds * 100) / 100;
    return line.dump();
}

std::string AutoPlay::Summary(const std::vector<LevelResult>& results) {
    int wins = 0, losses = 0, unfinished = 0;
    double seconds = 0;
    for (const LevelResult& r : results) {
        // Unfinished is tested first because win is false there too; otherwise such levels would
        // count as losses.
        if (!r.finished) ++unfinished;
        else if (r.win) ++wins;
        else ++losses;
        seconds += r.seconds;
    }
    nlohmann::ordered_json summary;
    summary["levels"] = results.size();
    summary["wins"] = wins;
    summary["losses"] = losses;
    summary["unfinished"] = unfinished;
    // The raw times are added and rounded once, so the total can differ from the sum of the
    // printed lines: two levels of 1.004 s print 1.0 each but total 2.01.
    summary["seconds"] = std::round(seconds * 100) / 100;
    return nlohmann::ordered_json{{"summary", summary}}.dump();
}

}  // namespace Brisela::App
