// A UI button: a click event and an interactable flag (from Selectable). Clicks come from the
// event system or, headless, from Click(), which fires onClick only while the button is active,
// enabled and interactable, and returns whether it fired.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Brisela::Platform {

class Button : public Selectable {
    MT_TYPE(Button, Selectable)

public:
    Event<> onClick;

    void Reflect(FieldList& fields) override;

protected:
    void OnClicked() override { onClick.Invoke(); }
};

}  // namespace Brisela::Platform
