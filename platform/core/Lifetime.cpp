/*
 * Waits in a routine started by the component, then asks the engine to destroy the whole object,
 * not just this component.
 */
#include "platform/core/Lifetime.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Brisela::Platform {
namespace {
Routine RemoveAfter(Component* owner, float seconds) {
    co_await WaitForSeconds{seconds};
    Engine::Current().Destroy(owner->gameObject());
}
}  // namespace

void Lifetime::Start() { StartRoutine(RemoveAfter(this, seconds)); }

}  // namespace Brisela::Platform
