// The base of widgets that take clicks (Button, Toggle, Slider). A Selectable is always a
// raycast target; a click bubbles from the widget under the pointer up to the nearest enabled
// Selectable, which takes it even when not interactable, so widgets below never see it.
#pragma once

#include "platform/core/Component.h"

namespace Brisela::Platform {

class Selectable : public Component {
    MT_TYPE(Selectable, Component)

public:
    bool interactable = true;

    // What a tap on the widget does: runs the widget's click only while it is active, enabled
    // and interactable. Returns whether it ran.
    bool Click();

    void Reflect(FieldList& fields) override;

protected:
    Selectable() = default;
    virtual void OnClicked() = 0;
};

}  // namespace Brisela::Platform
