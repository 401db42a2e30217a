// Label layout: alignment inside the rect and wrapping at spaces.
#include <gtest/gtest.h>

#include "platform/render/gl/GlFont.h"

namespace Brisela::Platform::Gl {
namespace {

// Lays out short strings with a freshly loaded font and judges the result by the joint bounding
// box of its quads, so small tolerances can absorb the spacing inside each glyph. The fixture
// loads the font before each test and skips the test if that fails. Bounds merges the quads into
// one rect, which the tests compare with the rect given to Layout.
class GlFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font.Load()) GTEST_SKIP() << "no DejaVu font installed";
    }
    Font font;
};

// Starts inverted so the first quad sets both corners; with no quads the rect stays inverted.
CanvasRect Bounds(const std::vector<GlyphQuad>& quads) {
    CanvasRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (auto& q : quads) {
        r.min = glm::min(r.min, q.min);
        r.max = glm::max(r.max, q.max);
    }
    return r;
}

TEST_F(GlFontTest, MiddleCenterLabelIsCentredInItsRect) {
    CanvasRect rect{{100, 200}, {500, 300}};
    auto quads = font.Layout("Play", 40, rect, TextAlignment::MiddleCenter);
    ASSERT_EQ(quads.size(), 4u);
    CanvasRect b = Bounds(quads);
    EXPECT_NEAR(b.center().x, 300, 4);
    EXPECT_NEAR(b.center().y, 250, 10);
    EXPECT_GT(b.size().y, 20);
    EXPECT_LT(b.size().y, 45);
}

TEST_F(GlFontTest, UpperLeftStartsAtTheCorner) {
    CanvasRect rect{{0, 0}, {400, 100}};
    CanvasRect b = Bounds(font.Layout("Level", 30, rect, TextAlignment::UpperLeft));
    EXPECT_NEAR(b.min.x, 0, 5);
    EXPECT_LE(b.max.y, 100);
    // Y grows upwards, so size 30 text hangs from y = 100 and its top must lie above 70.
    EXPECT_GT(b.max.y, 70);
}

TEST_F(GlFontTest, LongTextWrapsAtSpaces) {
    CanvasRect rect{{0, 0}, {120, 400}};
    auto one = Bounds(font.Layout("one", 30, rect, TextAlignment::UpperLeft));
    auto many = Bounds(font.Layout("one two three four", 30, rect, TextAlignment::UpperLeft));
    EXPECT_GT(many.size().y, one.size().y * 2.5f);
    EXPECT_LE(many.max.x, 125);
}

TEST_F(GlFontTest, EmptyTextAndLatin1) {
    EXPECT_TRUE(font.Layout("", 30, {{0, 0}, {100, 100}}, TextAlignment::UpperLeft).empty());
    // Five UTF-8 bytes must decode to three glyphs, as each accented letter takes two bytes.
    EXPECT_EQ(font.Layout("\xc3\xa9t\xc3\xa9", 30, {{0, 0}, {300, 100}},
                          TextAlignment::UpperLeft).size(), 3u);
}

}  // namespace
}  // namespace Brisela::Platform::Gl
