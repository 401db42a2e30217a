/*
 * Connects components to the shared objects and runs their delayed actions. Each Awake refreshes
 * the hub and, while an entry is empty, searches the roots of the active scene, so the first
 * component to wake usually fills the registry for the rest. The accessors just read those static
 * references and return null for an empty one. InvokeCallback runs its action as a routine of the
 * calling component.
 */
#include "game/flow/QVBehaviour.h"

#include "game/flow/DataManager.h"
#include "game/flow/Game.h"
#include "game/flow/ResourcesManager.h"
#include "game/screens/Cam.h"
#include "game/team/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "services/QVManager.h"

namespace Brisela {
namespace {
// The parameters are taken by value so that they live in the routine's own frame; a reference to
// the callback could dangle once the caller has returned during the wait.
Platform::Routine Delayed(float delay, std::function<void()> lambda, bool unscaled) {
    if (unscaled) co_await Platform::WaitForSecondsRealtime{delay};
    else co_await Platform::WaitForSeconds{delay};
    lambda();
}

template <class T>
void FillFrom(Platform::Ref<T>& entry, Platform::GameObject* root) {
    // A filled entry is left alone, so the first match in root order wins.
    if (!entry) entry = root->GetComponentInChildren<T>(true);
}
}  // namespace

Game* QVBehaviour::game() const { return GAME.get(); }
DataManager* QVBehaviour::dataManager() const { return DATAMANAGER.get(); }
ResourcesManager* QVBehaviour::resourcesManager() const { return RESOURCESMANAGER.get(); }
Pelloway::QVManager* QVBehaviour::qvManager() const { return QVMANAGER.get(); }
Player* QVBehaviour::player() const { return PLAYER.get(); }
Cam* QVBehaviour::cam() const { return CAM.get(); }

// QVMANAGER is not tested, so a true result says nothing about whether qvManager() is null.
bool QVBehaviour::IsInit() { return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM; }

void QVBehaviour::Awake() {
    // Placed before the early return so that each Awake picks up the current hub even when the
    // other entries are full.
    QVMANAGER = Pelloway::QVManager::instance;
    if (IsInit()) return;
    for (Platform::GameObject* root : Platform::Engine::Current().activeScene().GetRootGameObjects()) {
        FillFrom(GAME, root);
        FillFrom(DATAMANAGER, root);
        FillFrom(RESOURCESMANAGER, root);
        FillFrom(PLAYER, root);
        FillFrom(CAM, root);
        if (IsInit()) return;
    }
}

void QVBehaviour::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

void QVBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
    StartRoutine(Delayed(delay, std::move(lambda), unscaleTIme));
}

}  // namespace Brisela
