// Rect layout: anchors, pivot, position and size inside the parent rect, through groups.
#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::CanvasRect;
using Platform::UiRect;

// The checks work at two levels: a table calls RectIn on a loose UiRect with a given parent rect,
// and a fixture test builds a live hierarchy and asks for the rects that result. Both end in this
// helper, which compares the four edges separately, so a failure tells which edge is off.
// EXPECT_FLOAT_EQ leaves room for rounding only.
void ExpectRect(const CanvasRect& actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_FLOAT_EQ(actual.min.x, min.x);
    EXPECT_FLOAT_EQ(actual.min.y, min.y);
    EXPECT_FLOAT_EQ(actual.max.x, max.x);
    EXPECT_FLOAT_EQ(actual.max.y, max.y);
}

TEST(UiRectLayout, PlacesTheRectFromAnchorsPivotPositionAndSize) {
    // A parent away from the origin, so that a layout that forgets parent.min fails.
    const CanvasRect parent{{100, 50}, {300, 150}};
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        glm::vec2 min, max;
    };
    // The size is (anchorMax - anchorMin) * parent size + sizeDelta, and the pivot says which
    // point of it sits at the anchor plus anchoredPosition. In the top-right row the anchor is
    // (300, 150), the position moves it to (295, 145), and pivot {1, 1} makes that the max corner,
    // so min is (295 - 40, 145 - 20).
    const Case cases[] = {
        {"defaults fill the parent", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {.5f, .5f},
         {100, 50}, {300, 150}},
        {"stretch inset by a negative size", {0, 0}, {1, 1}, {0, 0}, {-20, -10}, {.5f, .5f},
         {110, 55}, {290, 145}},
        {"fixed size at the centre", {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, {.5f, .5f},
         {180, 90}, {220, 110}},
        {"top-right corner, pivot in the corner", {1, 1}, {1, 1}, {-5, -5}, {40, 20}, {1, 1},
         {255, 125}, {295, 145}},
        {"bottom-left corner, moved", {0, 0}, {0, 0}, {10, 20}, {30, 40}, {0, 0},
         {110, 70}, {140, 110}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0, 0}, {0, 20}, {.5f, 1},
         {100, 130}, {300, 150}},
        {"right half, pivot off centre, moved", {.5f, 0}, {1, 1}, {10, 0}, {0, 0}, {0, 0},
         {210, 50}, {310, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRect rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        rect.pivot = c.pivot;
        ExpectRect(rect.RectIn(parent), c.min, c.max);
    }
}

class UiRectTest : public UiFixture {};

TEST_F(UiRectTest, NestedRectsLayOutInTheNearestRectAboveThroughGroups) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {100, 200}, {400, 300});
    GameObject* group = Create("Group", panel);  // no UiRect: passes the panel's rect on
    GameObject* corner = Create("Corner", group);
    auto* rect = corner->AddComponent<UiRect>();
    // Pinned to the panel's max corner (500, 500), so the 50-unit square starts at 450 on both
    // axes.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->sizeDelta = {50, 50};

    // An object without a UiRect answers with the panel's rect; one that has a UiRect, like the
    // corner below, answers with its own.
    ExpectRect(Platform::UiLayoutRect(group), {100, 200}, {500, 500});
    ExpectRect(rect->rect(), {450, 450}, {500, 500});
    ExpectRect(Platform::UiLayoutRect(corner), {450, 450}, {500, 500});
}

}  // namespace
}  // namespace Brisela::Testing
