// Plays whole levels the way a person would: the play button, the tapping bot's taps through the
// event system until the tile phase ends, the fight to its verdict, then next or retry.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Brisela::App {

struct LevelResult {
    int level = 0;
    std::string map;
    bool win = false;
    double seconds = 0;  // game time from the play button to the verdict
    bool finished = true;  // false when the level hit the time limit without a verdict
};

class AutoPlay {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr double kLevelLimit = 600;  // seconds of game time

    // Plays one level from the home screen and returns to it; runs frames of kFrame.
    static LevelResult PlayLevel();
    static std::string Describe(const LevelResult& result);  // one JSON line
    // {"summary": {"levels", "wins", "losses", "unfinished", "seconds"}} as one JSON line.
    static std::string Summary(const std::vector<LevelResult>& results);
};

}  // namespace Brisela::App
