// A UI toggle: an on/off value that a click flips.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Brisela::Platform {

class Toggle : public Selectable {
    MT_TYPE(Toggle, Selectable)

public:
    bool isOn = false;  // writing it directly does not fire onValueChanged
    Event<bool> onValueChanged;

    // Sets the value; fires onValueChanged with it when it changed.
    void SetIsOn(bool on);

    void Reflect(FieldList& fields) override;

protected:
    void OnClicked() override { SetIsOn(!isOn); }
};

}  // namespace Brisela::Platform
