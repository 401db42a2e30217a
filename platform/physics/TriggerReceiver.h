// Implemented by components that want trigger notices about their object's colliders: a game
// component derives from Component and from this. Both objects of a pair are told, in the
// Triggers phase after the fixed step that saw the pair start or stop overlapping.
#pragma once

namespace Brisela::Platform {

class Collider;

class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;

    // `other` is the collider of the other object of the pair.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    TriggerReceiver() = default;
    TriggerReceiver(const TriggerReceiver&) = default;
    TriggerReceiver& operator=(const TriggerReceiver&) = default;
};

}  // namespace Brisela::Platform
