// Toggles and sliders driven by taps and drags.
#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiFixture.h"

namespace Brisela::Testing {
namespace {

using Platform::Slider;
using Platform::Toggle;

// Widgets are driven through the event system, and the values their onValueChanged listeners
// record are compared with a full list. Comparing the list, not just the final value, also catches
// an event sent twice or sent without a change. Slider input is given as press, drags and release
// in that order, and one frame is run before the results are read.
class UiWidgetsTest : public UiFixture {};

TEST_F(UiWidgetsTest, TapFlipsAToggleWhileItIsInteractable) {
    GameObject* canvas = MakeCanvas("C")->gameObject();
    auto* toggle = MakeRect(canvas, "Sound", {100, 100}, {100, 100})->AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    // The toggle covers 100 to 200 on both axes, so both taps hit its centre: the first turns it
    // on, the second off.
    TapNow({150, 150});
    TapNow({150, 150});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    toggle->interactable = false;
    TapNow({150, 150});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(changes.size(), 2u);

    toggle->SetIsOn(false);  // no change, no event
    // interactable is still false here. It holds back taps but not calls from code, so this change
    // is applied and reported.
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(UiWidgetsTest, SliderFollowsThePointerAlongItsWidth) {
    // Slider rect from x 100 to 500; a knob image on it bubbles to the slider.
    struct Case {
        const char* name;
        float minValue, maxValue;
        std::vector<float> xs;  // press at the first, drag through the others, release
        std::vector<float> expected;
    };
    // The value is minValue + (x - 100) / 400 * (maxValue - minValue), with the fraction kept in 0
    // to 1. In the first row x 200 gives 10 + 0.25 * 10 = 12.5; with the reversed range it gives
    // 20 - 2.5 = 17.5.
    const Case cases[] = {
        {"press sets the value", 10, 20, {200}, {12.5f}},
        {"drag follows, clamped at the ends", 10, 20, {300, 400, 700, -50}, {15, 17.5f, 20, 10}},
        {"moves within the drag threshold wait", 10, 20, {300, 305}, {15}},
        {"reversed range", 20, 10, {200, 500}, {17.5f, 10}},
        {"pressing at the current value changes nothing", 0, 1, {100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        GameObject* object = MakeRect(MakeCanvas("C")->gameObject(), "Volume", {100, 100},
                                      {400, 40});
        auto* slider = object->AddComponent<Slider>();
        slider->minValue = c.minValue;
        slider->maxValue = c.maxValue;
        // Starting at minValue means a press at x 100 asks for the value already held, which the
        // last row needs.
        slider->value = c.minValue;
        MakeRect(object, "Knob", {0, 0}, {40, 40})->AddComponent<Platform::Image>();
        std::vector<float> changes;
        slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

        events().Press({c.xs.front(), 120});
        // Starts at 1 because the press has used the first x; a row with one x sends no drag.
        for (size_t i = 1; i < c.xs.size(); ++i) events().Drag({c.xs[i], 120});
        events().Release({c.xs.back(), 120});
        Frames(1);
        EXPECT_EQ(changes, c.expected);
    }
}

TEST_F(UiWidgetsTest, NonInteractableSliderIgnoresThePointer) {
    auto* slider = MakeRect(MakeCanvas("C")->gameObject(), "Volume", {100, 100}, {400, 40})
                       ->AddComponent<Slider>();
    // The pointer path lies on the slider's rect, so only this flag keeps the value at 0.
    slider->interactable = false;
    events().Press({300, 120});
    events().Drag({450, 120});
    events().Release({450, 120});
    Frames(1);
    EXPECT_EQ(slider->value, 0);
}

}  // namespace
}  // namespace Brisela::Testing
