// The real game drawn into a real window and tapped through SDL events: the home screen and the
// board reach the back buffer with their menu text and tile faces, and a mouse click over a
// free tile's face sends it to a team slot. Skips when no display can be opened.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "app/Windowed.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/BoardFixture.h"

namespace Brisela::Testing {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

int Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Rgb FromColor(glm::vec4 c) {
    return {static_cast<int>(c.x * 255 + 0.5f), static_cast<int>(c.y * 255 + 0.5f),
            static_cast<int>(c.z * 255 + 0.5f)};
}

// One read back buffer, bottom row first, as screen points count.
struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const unsigned char* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    Rgb At(glm::vec2 screen) const {
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // Colours counted in steps of 16 per channel, so that blending noise does not count.
    size_t DistinctColours() const {
        std::set<int> seen;
        for (size_t i = 0; i < rgba.size(); i += 4)
            seen.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4));
        return seen.size();
    }
};

class WindowedGame : public BoardFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        session = App::WindowSession::Open(*engine);
        if (!session) GTEST_SKIP() << "no display";
        ADataManager::SetInt(DataManager::LEVEL, 1);
        BootGame();
    }
    void TearDown() override {
        // The renderer leaves the engine's systems before the engine goes.
        session.reset();
        Platform::Screen::SetSize(Platform::Screen::kDefaultWidth,
                                  Platform::Screen::kDefaultHeight);
        EngineFixture::TearDown();
    }

    // Frames through the window loop: events pumped, then the engine's frame drawn.
    void WindowFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(session->Frame(kFrame));
            if (i + 1 < n) session->Present();
        }
    }
    Frame Read() {
        Frame f;
        f.rgba = session->window().ReadPixels(f.width, f.height);
        return f;
    }
    Rgb Background() const { return FromColor(Platform::Camera::main()->backgroundColor); }

    void StartPlaying() {
        Click("Canvas/MenuHome/Play");
        WindowFrames(30);
    }

    // A tile whose face nothing covers, on the board.
    Mahjong* FreeTile() const {
        for (auto& t : map()->mahjongs)
            if (t && !t->isLock) return t.get();
        return nullptr;
    }

    // The button's flat colour fills most of its rect on screen, and its label's white
    // glyphs stand out inside it.
    void ExpectLabelledButton(const Frame& f, const std::string& path) {
        Platform::GameObject* button = engine->FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        Rgb flat = FromColor(button->GetComponent<Platform::Image>()->color);
        Platform::CanvasRect r = Platform::UiLayoutRect(button);
        float k = Platform::Canvas::Of(button)->scaleFactor();
        int flatCount = 0, labelCount = 0, area = 0;
        for (int y = static_cast<int>(r.min.y * k) + 1; y < static_cast<int>(r.max.y * k); ++y)
            for (int x = static_cast<int>(r.min.x * k) + 1; x < static_cast<int>(r.max.x * k);
                 ++x) {
                Rgb c = f.At(x, y);
                ++area;
                if (Distance(c, flat) <= 12) ++flatCount;
                if (std::min({c.r, c.g, c.b}) > 200) ++labelCount;
            }
        ASSERT_GT(area, 0) << path;
        EXPECT_GT(flatCount, area / 2) << path << ": the button's colour";
        EXPECT_GT(labelCount, area / 100) << path << ": the label's glyphs";
    }

    // Each uncovered tile: the pixel over its face's centre shows the tile (not the
    // background), and hiding the faces changes it (the face is drawn, not just the body).
    void ExpectTileFacesDrawn(const Frame& f) {
        std::vector<Mahjong*> free;
        for (auto& t : map()->mahjongs)
            if (t && !t->isLock) free.push_back(t.get());
        ASSERT_FALSE(free.empty());
        std::vector<glm::vec2> centres;
        for (Mahjong* t : free) {
            glm::vec3 p = Platform::Camera::main()->WorldToScreenPoint(
                t->spriteRenderer->transform()->position());
            ASSERT_GT(p.z, 0);
            ASSERT_TRUE(p.x >= 0 && p.x < f.width && p.y >= 0 && p.y < f.height);
            centres.emplace_back(p.x, p.y);
        }
        for (Mahjong* t : free) t->spriteRenderer->SetEnabled(false);
        WindowFrames(1);
        Frame bodies = Read();
        for (Mahjong* t : free) t->spriteRenderer->SetEnabled(true);
        for (size_t i = 0; i < free.size(); ++i) {
            const std::string& name = free[i]->gameObject()->name();
            EXPECT_GT(Distance(bodies.At(centres[i]), Background()), 24)
                << name << ": the tile's body lies under its face";
            EXPECT_GT(Distance(f.At(centres[i]), bodies.At(centres[i])), 24)
                << name << ": the face is drawn over the body";
        }
    }

    std::unique_ptr<App::WindowSession> session;
};

TEST_F(WindowedGame, HomeScreenShowsTheMenuAndTheBoard) {
    WindowFrames(3);
    Frame f = Read();
    EXPECT_EQ(f.width, Platform::Screen::width());
    EXPECT_GT(f.DistinctColours(), 20u) << "not a blank frame";
    ExpectLabelledButton(f, "Canvas/MenuHome/Play");
    ExpectTileFacesDrawn(f);
}

TEST_F(WindowedGame, BoardAfterPlayShowsItsMenuAndTileFaces) {
    StartPlaying();
    Frame f = Read();
    EXPECT_GT(f.DistinctColours(), 20u) << "not a blank frame";
    ExpectLabelledButton(f, "Canvas/MenuGame/Skip");
    ExpectTileFacesDrawn(f);
}

TEST_F(WindowedGame, AMouseClickOverAFreeTileSendsItToATeamSlot) {
    StartPlaying();
    Mahjong* t = FreeTile();
    ASSERT_NE(t, nullptr);
    Platform::Ref<Mahjong> tile(t);
    auto screen = Platform::EventSystem::ScreenPointOf(t->bSelect->gameObject());
    ASSERT_TRUE(screen.has_value());
    glm::ivec2 at = session->window().WindowPoint(*screen);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
        e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    WindowFrames(1);
    EXPECT_EQ(std::count(map()->mahjongs.begin(), map()->mahjongs.end(), tile), 0)
        << "the tile left the board";
    WindowFrames(120);  // the flight to the slot
    ASSERT_TRUE(tile);
    bool inSlot = false;
    for (auto& slotTransform : player()->places)
        for (Platform::Transform* p = tile->transform()->parent(); p; p = p->parent())
            if (p == slotTransform.get()) inSlot = true;
    EXPECT_TRUE(inSlot) << "the tile sits in a team slot";
}

}  // namespace
}  // namespace Brisela::Testing
