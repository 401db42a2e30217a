// Which widget a tap reaches: stacking of canvases and widgets, skipped widgets, bubbling.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace Brisela::Testing {
namespace {

using Clicks = std::vector<std::string>;

// Builds small scenes in which several widgets cover one point, taps that point and checks which
// button was clicked. The tests hand tables of cases to Run, which starts a new engine, calls the
// case's builder, taps and compares the whole click list, so an extra click fails as surely as a
// missing one. The builders place their overlapping widgets on the same square, which leaves
// hierarchy, sorting order and widget state to decide the result. The order of calls inside a
// builder matters, since siblings and canvases made later lie higher when nothing else decides.
class EventSystemHitTest : public UiFixture {
protected:
    // Serves both as the screen point of the tap and, in Over, as a canvas position. The two agree
    // when the canvas scale is 1.
    static constexpr glm::vec2 kPoint{500, 500};

    struct Case {
        const char* name;
        // A function and not a ready scene, because the objects have to be made after the engine
        // reset that precedes each case.
        std::function<void()> build;
        Clicks expected;
    };

    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Comes before the build, so that neither widgets nor clicks of the previous case can
            // affect this one.
            ResetEngine();
            c.build();
            TapNow(kPoint);
            EXPECT_EQ(clicks, c.expected);
        }
    }

    // A 200 x 200 button centred on kPoint, wherever its parent's rect is.
    Platform::Button* Over(GameObject* parent, const std::string& name) {
        // MakeButton counts from the parent's lower left corner. On a canvas starting at (0, 0)
        // this gives (400, 400); inside a button already at (400, 400) it gives (0, 0), the same
        // square on screen.
        glm::vec2 min = kPoint - glm::vec2(100, 100) - Platform::UiLayoutRect(parent).min;
        return MakeButton(parent, name, min, {200, 200});
    }

    // A world-space canvas with a button W covering the whole view of the main camera.
    Canvas* WorldWall(int sortingOrder) {
        MakeCamera("Camera", {0, 0, -10}, {0, 0, 0})->gameObject()->set_tag("MainCamera");
        Canvas* wall = MakeCanvas("Wall", sortingOrder, Canvas::RenderMode::WorldSpace);
        // One unit of this canvas is one world unit, so the wall reaches 50 units each way from
        // its centre, seen from 10 units away.
        wall->referenceResolution = {100, 100};
        MakeButton(wall->gameObject(), "W", {0, 0}, {100, 100});
        return wall;
    }
};

TEST_F(EventSystemHitTest, TapReachesTheTopmostButton) {
    Run({
        {"later sibling above earlier",
         [&] {
             GameObject* c = MakeCanvas("C")->gameObject();
             Over(c, "A");
             Over(c, "B");
         },
         {"B"}},
        {"sibling order, not creation order",
         [&] {
             GameObject* c = MakeCanvas("C")->gameObject();
             Over(c, "A");
             // B was made last and would be on top; as first sibling it falls below A.
             Over(c, "B")->transform()->SetAsFirstSibling();
         },
         {"A"}},
        {"child above its parent",
         [&] { Over(Over(MakeCanvas("C")->gameObject(), "P")->gameObject(), "Child"); },
         {"Child"}},
        {"later sibling above an earlier sibling's child",
         [&] {
             GameObject* c = MakeCanvas("C")->gameObject();
             Over(Over(c, "P")->gameObject(), "Child");
             // Q comes after P and everything inside P, so being nested deeper does not lift Child
             // above it.
             Over(c, "Q");
         },
         {"Q"}},
        {"a later widget beside the point leaves it to the one below",
         [&] {
             GameObject* c = MakeCanvas("C")->gameObject();
             Over(c, "A");
             // Covers 0 to 100 on both axes and so misses the point at 500. Being later matters
             // only among widgets that contain the point.
             MakeButton(c, "Beside", {0, 0}, {100, 100});
         },
         {"A"}},
        {"higher sortingOrder above a later canvas",
         [&] {
             // Made first, so creation order alone would pick B; 5 against 0 overrules it.
             Over(MakeCanvas("High", 5)->gameObject(), "A");
             Over(MakeCanvas("Low", 0)->gameObject(), "B");
         },
         {"A"}},
        {"equal sortingOrder: the later canvas is above",
         [&] {
             Over(MakeCanvas("First", 2)->gameObject(), "A");
             Over(MakeCanvas("Second", 2)->gameObject(), "B");
         },
         {"B"}},
        {"a nested canvas stacks by its own sortingOrder",
         [&] {
             GameObject* outer = MakeCanvas("Outer", 0)->gameObject();
             Over(MakeCanvas("Inner", 3, Canvas::RenderMode::ScreenSpaceOverlay, outer)
                      ->gameObject(),
                  "N");
             // B is a later sibling of the nested canvas and would cover N if the two were stacked
             // as plain siblings.
             Over(outer, "B");
         },
         {"N"}},
        {"a nested canvas with a lower sortingOrder is below its parent canvas",
         [&] {
             GameObject* outer = MakeCanvas("Outer", 0)->gameObject();
             Over(outer, "B");
             // Made after B, yet below it, since -1 is less than the parent's 0.
             Over(MakeCanvas("Inner", -1, Canvas::RenderMode::ScreenSpaceOverlay, outer)
                      ->gameObject(),
                  "N");
         },
         {"B"}},
        {"world-space canvas alone takes the tap", [&] { WorldWall(0); }, {"W"}},
        {"overlay above world-space whatever the sortingOrder",
         [&] {
             WorldWall(100);
             Over(MakeCanvas("Overlay", -5)->gameObject(), "A");
         },
         {"A"}},
    });
}

TEST_F(EventSystemHitTest, InactiveDisabledAndTransparentWidgetsAreSkipped) {
    // A below, and on top the widget T that each case changes.
    auto withTop = [&](std::function<void(GameObject* canvas)> top) {
        // Copies top because the returned builder runs later, inside Run, when withTop's parameter
        // is gone.
        return [&, top] {
            GameObject* c = MakeCanvas("C")->gameObject();
            Over(c, "A");
            top(c);
        };
    };
    auto image = [&](GameObject* parent, bool raycastTarget) {
        // The same square that Over gives a button directly on the canvas, so T covers A
        // completely.
        GameObject* t = MakeRect(parent, "T", {400, 400}, {200, 200});
        t->AddComponent<Platform::Image>()->raycastTarget = raycastTarget;
        return t;
    };
    auto label = [&](GameObject* parent, bool raycastTarget) {
        GameObject* t = MakeRect(parent, "T", {400, 400}, {200, 200});
        t->AddComponent<Platform::Text>()->raycastTarget = raycastTarget;
    };
    // A skipped T lets A be clicked. A T that blocks gives an empty list: it is hit, no button
    // lies above it in the hierarchy, and the tap does not fall through to A.
    Run({
        {"inactive top object", withTop([&](GameObject* c) {
             Over(c, "T")->gameObject()->SetActive(false);
         }),
         {"A"}},
        {"top under an inactive group", withTop([&](GameObject* c) {
             // T itself stays active here; the inactive ancestor alone must take it out.
             GameObject* group = Create("Group", c);
             Over(group, "T");
             group->SetActive(false);
         }),
         {"A"}},
        {"disabled top button", withTop([&](GameObject* c) { Over(c, "T")->SetEnabled(false); }),
         {"A"}},
        {"top on a disabled canvas", withTop([&](GameObject*) {
             // Order 1 puts this canvas above A's, so T would win if the canvas were enabled.
             Canvas* upper = MakeCanvas("Upper", 1);
             Over(upper->gameObject(), "T");
             upper->SetEnabled(false);
         }),
         {"A"}},
        {"top on a disabled nested canvas", withTop([&](GameObject* c) {
             Canvas* nested = MakeCanvas("Nested", 0, Canvas::RenderMode::ScreenSpaceOverlay, c);
             Over(nested->gameObject(), "T");
             // T must drop out along with its canvas. If it passed to the outer canvas instead, it
             // would lie above A and take the click.
             nested->SetEnabled(false);
         }),
         {"A"}},
        {"top button without a rect has no area", withTop([&](GameObject* c) {
             Create("T", c)->AddComponent<Platform::Button>();
         }),
         {"A"}},
        {"image that is not a raycast target", withTop([&](GameObject* c) { image(c, false); }),
         {"A"}},
        {"disabled image", withTop([&](GameObject* c) {
             image(c, true)->GetComponent<Platform::Image>()->SetEnabled(false);
         }),
         {"A"}},
        {"label", withTop([&](GameObject* c) { label(c, false); }), {"A"}},
        {"image that is a raycast target blocks", withTop([&](GameObject* c) { image(c, true); }),
         {}},
        {"label that is a raycast target blocks", withTop([&](GameObject* c) { label(c, true); }),
         {}},
    });
}

TEST_F(EventSystemHitTest, ClickBubblesToTheNearestButtonWhichMaySwallowIt) {
    auto imageIn = [&](GameObject* parent) {
        // Fills the 200 x 200 button it is put in, so the icon is what gets hit and the click has
        // to climb to reach a button.
        MakeRect(parent, "Icon", {0, 0}, {200, 200})->AddComponent<Platform::Image>();
    };
    Run({
        {"image child bubbles to its button",
         [&] { imageIn(Over(MakeCanvas("C")->gameObject(), "P")->gameObject()); },
         {"P"}},
        {"through groups without a rect",
         [&] {
             GameObject* p = Over(MakeCanvas("C")->gameObject(), "P")->gameObject();
             imageIn(Create("Group", p));
         },
         {"P"}},
        {"non-interactable button on top swallows the click",
         [&] {
             GameObject* c = MakeCanvas("C")->gameObject();
             Over(c, "Below");
             // Still hit and still the click's target, so the click ends here without reaching
             // Below.
             Over(c, "Top")->interactable = false;
         },
         {}},
        {"the nearest button decides, interactable or not",
         [&] {
             GameObject* outer = Over(MakeCanvas("C")->gameObject(), "Outer")->gameObject();
             Platform::Button* inner = Over(outer, "Inner");
             // The climb stops at the first enabled button even if it cannot be clicked, so Outer
             // gets nothing.
             inner->interactable = false;
             imageIn(inner->gameObject());
         },
         {}},
        {"a disabled button is passed over",
         [&] {
             GameObject* outer = Over(MakeCanvas("C")->gameObject(), "Outer")->gameObject();
             Platform::Button* inner = Over(outer, "Inner");
             // Unlike a non-interactable button, a disabled one does not end the climb. Its object
             // stays active, so the icon inside can still be hit.
             inner->SetEnabled(false);
             imageIn(inner->gameObject());
         },
         {"Outer"}},
    });
}

}  // namespace
}  // namespace Brisela::Testing
