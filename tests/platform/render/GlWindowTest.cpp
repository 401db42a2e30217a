// The window and renderer on a real display: a frame cleared to the camera's colour reaches the
// screenshot. Skips when no display can be opened.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <stb/stb_image.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"

namespace Brisela::Platform::Gl {
namespace {

// Draws one frame of a small scene and reads it back through a saved PNG, so window, renderer and
// screenshot are tested together. The window is opened first and outlives the engine and renderer,
// which sit in an inner scope and are destroyed while it still exists. The pixels are then sampled
// at a corner and at the centre, with loose limits instead of exact colours.
TEST(GlWindow, ScreenshotShowsTheCameraBackgroundAndAMesh) {
    auto window = Window::Open("test", 64, 96);
    if (!window) GTEST_SKIP() << "no display";
    // A destructor restores the screen size even when a failed assertion returns early.
    struct RestoreScreen {
        ~RestoreScreen() { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    } restore;
    int width = Screen::width();
    ASSERT_GT(width, 0);
    {
        Engine engine;
        GameObject* cameraObject = engine.CreateGameObject("Main Camera");
        cameraObject->set_tag("MainCamera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {1, 0, 0, 1};
        // From z = -5 the cube at the origin lies in the middle of the view.
        cameraObject->transform()->SetPosition({0, 0, -5});
        GameObject* cube = engine.CreateGameObject("Cube");
        cube->AddComponent<MeshRenderer>()->colors = {{0, 0, 1, 1}};
        Renderer renderer(engine);
        renderer.Draw();

        auto file = std::filesystem::temp_directory_path() / "mt-gl-window-test.png";
        ASSERT_TRUE(window->SaveScreenshot(file.string()));
        int w, h, n;
        // Asking for 3 channels gives three bytes per pixel whatever the PNG holds, as the index
        // below expects.
        unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
        ASSERT_NE(pixels, nullptr);
        // Compared with the screen's width, not 64, since the drawable size can differ from the
        // size asked for.
        EXPECT_EQ(w, width);
        auto at = [&](int x, int y) { return pixels + (static_cast<size_t>(y) * w + x) * 3; };
        EXPECT_GT(at(1, 1)[0], 200) << "corner shows the red background";
        EXPECT_LT(at(1, 1)[2], 50);
        EXPECT_GT(at(w / 2, h / 2)[2], 60) << "centre shows the blue cube";
        EXPECT_LT(at(w / 2, h / 2)[0], 50);
        stbi_image_free(pixels);
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace Brisela::Platform::Gl
