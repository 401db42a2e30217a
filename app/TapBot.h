// A simple player for the tile phase: taps, through the event system, a free tile that completes
// a partial slot when there is one, else the first free ordinary tile, else a free special tile.
#pragma once

namespace Brisela {
class Mahjong;
}

namespace Brisela::App {

class TapBot {
public:
    // The tile the bot would tap now, or null when none can be tapped.
    static Mahjong* Choose();
    // Taps the chosen tile (queued for the next frame's input step); false when there is none.
    static bool TapOnce();
};

}  // namespace Brisela::App
