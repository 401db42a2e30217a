// An engine with helpers to build canvases and widgets at pixel rects and to tap them.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/EngineFixture.h"

namespace Brisela::Testing {

class UiFixture : public EngineFixture {
protected:
    using Canvas = Platform::Canvas;
    using GameObject = Platform::GameObject;

    void TearDown() override {
        // The screen size is process-wide; later tests expect the default phone size.
        Platform::Screen::SetSize(Platform::Screen::kDefaultWidth,
                                  Platform::Screen::kDefaultHeight);
        EngineFixture::TearDown();
    }

    // A fresh engine, for tables of cases that each build their own scene.
    void ResetEngine() {
        engine.reset();
        engine = std::make_unique<Platform::Engine>();
        clicks.clear();
    }

    Platform::EventSystem& events() { return engine->Module<Platform::EventSystem>(); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                       Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpaceOverlay,
                       GameObject* parent = nullptr) {
        auto* canvas = Create(name, parent)->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->renderMode = mode;
        return canvas;
    }

    // An object whose rect is `size` big with its bottom-left corner `min` away from the
    // bottom-left corner of its parent's rect.
    GameObject* MakeRect(GameObject* parent, const std::string& name, glm::vec2 min,
                         glm::vec2 size) {
        GameObject* object = Create(name, parent);
        auto* rect = object->AddComponent<Platform::UiRect>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = min;
        rect->sizeDelta = size;
        return object;
    }

    // A button that records its name in `clicks` when it fires.
    Platform::Button* MakeButton(GameObject* parent, const std::string& name, glm::vec2 min,
                                 glm::vec2 size) {
        auto* button = MakeRect(parent, name, min, size)->AddComponent<Platform::Button>();
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    Platform::Camera* MakeCamera(const std::string& name, glm::vec3 position,
                                 glm::vec3 lookAt) {
        GameObject* object = Create(name);
        object->transform()->SetPosition(position);
        object->transform()->LookAt(lookAt);
        return object->AddComponent<Platform::Camera>();
    }

    void TapNow(glm::vec2 screen) {
        events().Tap(screen);
        Frames(1);
    }

    std::vector<std::string> clicks;
};

}  // namespace Brisela::Testing
