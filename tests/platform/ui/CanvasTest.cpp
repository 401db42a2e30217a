// Canvas geometry: the scaler of screen-space canvases, the plane of world-space ones.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui/UiFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::Screen;

// Checks how canvas units map to screen pixels in both kinds of canvas. A screen-space canvas
// relates the two by one scale factor, found from the screen size, the reference resolution and
// the width-height match. A world-space canvas takes a point through its transform and then the
// camera, and back the other way. Points come as optionals, which are empty when the camera does
// not see the plane.
class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScalerKeepsTheReferenceLayoutInProportion) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // In the last case the width ratio is 2 and the height ratio 1: the geometric blend is sqrt(2
    // * 1), about 1.414, where a plain average would give 1.5.
    const Case cases[] = {
        {540, 960, 0, 0.5f},        // same shape, half size: any match gives the same
        {540, 960, 1, 0.5f},
        {1080, 1080, 0, 1},         // width followed
        {1080, 1080, 1, 0.5625f},   // height followed: 1080 / 1920
        {1080, 1080, 0.5f, 0.75f},  // geometric blend of 1 and 0.5625
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        // The scale and the rect must follow the new size and match at once, as no frame runs in
        // between.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        Platform::CanvasRect rect = canvas->rect();
        // The rect is in canvas units: 1080 pixels at scale 0.75 make it 1440 wide.
        EXPECT_NEAR(rect.max.x * c.scale, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(rect.max.y * c.scale, static_cast<float>(c.height), 1e-2f);
    }
}

TEST_F(CanvasTest, CornerAnchoredWidgetStaysInTheScreenCorner) {
    Screen::SetSize(540, 960);  // scale 0.5
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* badge = Create("Badge", canvas->gameObject());
    auto* rect = badge->AddComponent<Platform::UiRect>();
    // With both anchors on one point, sizeDelta is the full size, and the pivot pins the widget's
    // top right corner there.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->sizeDelta = {200, 100};

    std::optional<glm::vec2> centre = Platform::EventSystem::ScreenPointOf(badge);
    ASSERT_TRUE(centre);
    // 200 x 100 units are 100 x 50 pixels at this scale, which puts the centre at (490, 935).
    EXPECT_NEAR(centre->x, 540 - 50, 1e-3f);
    EXPECT_NEAR(centre->y, 960 - 25, 1e-3f);
}

TEST_F(CanvasTest, WorldSpaceCanvasPointsGoThroughItsPlaneAndTheCamera) {
    Platform::Camera* camera = MakeCamera("Camera", {2, 1, -8}, {0, 0, 0});
    Canvas* canvas = MakeCanvas("Board", 0, Canvas::RenderMode::WorldSpace);
    Platform::Transform* plane = canvas->transform();
    plane->SetPosition({0.5f, 0, 1});
    plane->SetEulerAngles({0, 30, 0});
    plane->SetLocalScale({0.01f, 0.01f, 0.01f});
    const glm::quat rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));

    for (glm::vec2 point : {glm::vec2(0, 0), glm::vec2(100, -40), glm::vec2(-150, 120)}) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        // Computed without the canvas's own transform: (100, -40) scales to (1, -0.4, 0), turns to
        // about (0.866, -0.4, -0.5) and lands at (1.366, -0.4, 0.5).
        glm::vec3 world = glm::vec3(0.5f, 0, 1) + rotation * (glm::vec3(point, 0) * 0.01f);
        glm::vec2 expected(camera->WorldToScreenPoint(world));
        std::optional<glm::vec2> screen = canvas->CanvasToScreen(point);
        ASSERT_TRUE(screen);
        EXPECT_NEAR(screen->x, expected.x, 1e-2f);
        EXPECT_NEAR(screen->y, expected.y, 1e-2f);
        std::optional<glm::vec2> back = canvas->ScreenToCanvas(*screen);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, point.x, 1e-1f);
        EXPECT_NEAR(back->y, point.y, 1e-1f);
    }

    // Turned away, the camera sees the plane nowhere.
    camera->transform()->LookAt({2, 1, -20});
    // Projecting without regard to depth would give a mirrored point for something behind the
    // camera, so the result must be empty.
    EXPECT_FALSE(canvas->CanvasToScreen({0, 0}));
    EXPECT_FALSE(canvas->ScreenToCanvas({540, 960}));
}

}  // namespace
}  // namespace Brisela::Testing
