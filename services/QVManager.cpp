/*
 * Publishes the first hub, counts the launch and brackets each game between a start and a finish.
 * Awake must run before that of the services, which reach the hub through the pointer set here;
 * Start needs the data service to have registered. HasGameStarted is the gate that makes starts
 * and finishes alternate, and each accepted one goes to both the analytics and the data service.
 */
#include "services/QVManager.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "services/AnalyticsManager.h"
#include "services/MmpManager.h"
#include "services/QVDataManager.h"

namespace Brisela::Pelloway {

bool QVManager::IsTestBuild() {
    return Platform::Application::isEditor() || Platform::Application::isDevelopmentBuild();
}

int QVManager::GetPlayerLaunchCount() const { return dataManager->GetPlayerLaunchCount(); }

void QVManager::Awake() {
    if (instance) {
        // A second hub (one placed in a scene) leaves silently; the first keeps running.
        Platform::Engine::Current().DestroyImmediate(gameObject());
        return;
    }
    instance = this;
    set_qvManager(this);
    Platform::Engine::Current().DontDestroyOnLoad(gameObject());
    // In other builds the loaded config object itself is changed, so the optional logs stay off
    // whatever the asset says.
    if (!IsTestBuild() && qvConfig) {
        qvConfig->activeLogs = QVLogCategories::None;
        qvConfig->ABDebugLog = false;
    }
    Platform::Log("[Pelloway] QVManager : Initialize !");
}

void QVManager::Start() {
    dataManager->IncrementPlayerLaunchCount();
    // Compared after the increment above, so the 20th launch sees 20 and launch 21 adds no
    // listener.
    if (dataManager->GetPlayerLaunchCount() == 20) {
        // One-shot: the bindings may be initialised again, the launch happened once.
        auto id = std::make_shared<int>(0);
        *id = mmpManager->OnMmpsInit.AddListener([hub = Platform::Ref<QVManager>(this), id] {
            // The id exists only once AddListener has returned, so the lambda reads it from the
            // shared box when the event fires.
            if (!hub || !hub->mmpManager) return;
            hub->mmpManager->OnMmpsInit.RemoveListener(*id);
            hub->mmpManager->SendEvent("20_game_launch");
        });
    }
}

void QVManager::OnGameStarted(int level) {
    // A second start before a finish is dropped whole: after starts for 4 and then 5, the level
    // stays 4 and one game is counted.
    if (HasGameStarted) return;
    HasGameStarted = true;
    analyticsManager->OnGameStarted(level);
    dataManager->IncrementPlayerGameCount();
    _currentLevel = level;
}

void QVManager::FinishGame(bool levelComplete, const std::string& data) {
    if (!HasGameStarted) return;
    HasGameStarted = false;
    analyticsManager->OnGameFinished(levelComplete, data);
    dataManager->IncrementLevelPlayed(_currentLevel, levelComplete);
}

void QVManager::Reflect(Platform::FieldList& f) {
    f.Field("qvConfig", qvConfig);
    f.State("HasGameStarted", HasGameStarted);
    f.State("_currentLevel", _currentLevel);
}

}  // namespace Brisela::Pelloway
