// A UI button: a click event and an interactable flag. Clicks come from the event system or,
// headless, from Click().
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Brisela::Platform {

class Button : public Component {
    MT_TYPE(Button, Component)

public:
    bool interactable = true;
    Event<> onClick;

    // What a tap on the button does: the click event fires only while the button is active,
    // enabled and interactable. Returns whether it fired.
    bool Click();

    void Reflect(FieldList& fields) override;
};

}  // namespace Brisela::Platform
