// The size of the screen in pixels. The window sets it; headless runs keep a phone's portrait
// size so that screen points mean the same on every machine.
#pragma once

namespace Brisela::Platform {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace Brisela::Platform
