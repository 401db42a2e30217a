/*
 * Forwards a component's name and transform to its object, and passes changes of the enabled flag
 * and routine requests on to the running engine.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Brisela::Platform {

Transform* Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Outside a scene only the flag changes and no lifecycle step runs.
    if (_gameObject->scene()) Engine::Current().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject->activeInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    if (!_gameObject->scene() || !_gameObject->activeInHierarchy() || _destroyed) {
        LogWarning("a routine cannot start on an inactive or destroyed object", this);
        return;
    }
    Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
    // Current() asserts that an engine exists, and without one there is no routine list to clear.
    if (Engine::HasCurrent()) Engine::Current().StopRoutines(this);
}

}  // namespace Brisela::Platform
