// The base of every game component: the shared registry through which components reach the
// session, progress store, map catalogue, service hub, team and camera; delayed actions; and a
// destruction hook skipped while the application quits.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Brisela {

namespace Pelloway {
class QVManager;
}
class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;

class QVBehaviour : public Platform::Component {
    MT_TYPE(QVBehaviour, Platform::Component)

public:
    // One set per process, never cleared; an entry whose object is gone reads as empty.
    static inline Platform::Ref<Game> GAME;
    static inline Platform::Ref<DataManager> DATAMANAGER;
    static inline Platform::Ref<ResourcesManager> RESOURCESMANAGER;
    static inline Platform::Ref<Pelloway::QVManager> QVMANAGER;
    static inline Platform::Ref<Player> PLAYER;
    static inline Platform::Ref<Cam> CAM;

    Game* game() const;
    DataManager* dataManager() const;
    ResourcesManager* resourcesManager() const;
    Pelloway::QVManager* qvManager() const;
    Player* player() const;
    Cam* cam() const;

    // The session, progress store, map catalogue, team and camera are all registered.
    static bool IsInit();

    // Runs `lambda` once after `delay` seconds of game time (real time when unscaleTIme), unless
    // this component's object is destroyed or deactivated first.
    void InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme = false);

    // Creation step: fills the registry. Subclasses with creation work run this first.
    void Awake() override;
    void OnApplicationQuit() override { isQuitting = true; }
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}

protected:
    bool isQuitting = false;
};

}  // namespace Brisela
