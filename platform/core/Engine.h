// The engine: scenes, object lifecycle, deferred destruction, routines, clocks and the frame loop.
//
// Frame order, decided here and nowhere else (Engine::Frame):
//   1. clocks advance (scaled by the time scale; frames longer than 1/3 s count as 1/3 s)
//   2. start steps of components that have not started yet
//   3. fixed steps of 0.02 s of game time, as many as game time has moved on; each runs every
//      FixedUpdate, then the FixedStep systems (physics sync and queries), then the Triggers
//      systems (trigger enter events)
//   4. Input systems (pointer events, taps)
//   5. start steps again (objects created by fixed steps or input), then every Update
//   6. routines whose wait is over, then the Tweens systems
//   7. Animation systems (clip events)
//   8. every LateUpdate
//   9. Render systems
//  10. end-of-frame removals: objects destroyed with Destroy during the frame are removed,
//      their OnDisable and OnDestroy run, and handles to them read null from then on
//
// Lifecycle of one creation batch (an Instantiate, a scene load, an AddComponent, an
// activation): components are taken in (execution priority, hierarchy order), root before
// children; each active one gets Awake (once in its life) then OnEnable. Start follows before
// the component's first Update. Components of inactive objects wait for their activation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace Brisela::Platform {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;

enum class FramePhase { FixedStep, Triggers, Input, Tweens, Animation, Render };

// A subsystem that lives with one engine (physics world, tween manager, event system). Made on
// first use by Engine::Module<T>(), destroyed after every object of the engine is gone.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of `unscaledDelta` real seconds, in the order documented above.
    void Frame(float unscaledDelta);

    int AddSystem(FramePhase phase, std::function<void()> run);
    void RemoveSystem(int id);

    // The engine's one T (T derives from EngineModule and is constructible from Engine&).
    template <class T>
    T& Module() {
        for (auto& [type, module] : _modules)
            if (type == &typeid(T)) return static_cast<T&>(*module);
        _modules.emplace_back(&typeid(T), std::make_unique<T>(*this));
        return static_cast<T&>(*_modules.back().second);
    }
    template <class T>
    T* FindModule() const {
        for (auto& [type, module] : _modules)
            if (type == &typeid(T)) return static_cast<T*>(module.get());
        return nullptr;
    }

    // Scenes.
    Scene& activeScene() { return *_activeScene; }
    Scene& persistentScene() { return *_persistentScene; }
    // Replaces the active scene by `scene` (objects kept across loads stay) and runs the
    // creation batch of its objects.
    void LoadScene(std::unique_ptr<Scene> scene);
    void DontDestroyOnLoad(GameObject* object);
    // Object names joined by "/" from a root object of the active scene or of the kept objects.
    GameObject* FindByPath(const std::string& path) const;

    // A new live object, root of the active scene or child of `parent`.
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Deep copy of `original` (a template or a live object). Fields that point inside the
    // original point inside the copy; others keep their target. The copy keeps its local
    // position, rotation and scale under `parent` (or as a root of the active scene).
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The copy of a template's component: the component at the same place in the copy.
    template <class T>
    T* Instantiate(const T& original, Transform* parent = nullptr);
    Component* InstantiateComponent(const Component& original, Transform* parent = nullptr);

    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    // The application's notices: quit sends OnApplicationQuit to every component, then
    // destroys every object; pause sends OnApplicationPause.
    void Quit();
    void Pause(bool paused);
    bool isQuitting() const { return _quitting; }

    // Clocks (read through Time).
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        int64_t frameCount = 0;
        bool inFixedStep = false;
        std::optional<Time::UtcClock::time_point> utcOverride;
    };
    Clock& clock() { return _clock; }

    // Number of live components and objects, for tests and benchmarks.
    size_t liveComponentCount() const;

    // Internal: called by GameObject, Component and Transform.
    void OnComponentAdded(Component* component);
    void OnActiveChanged(GameObject* object, bool nowActive);
    void OnEnabledChanged(Component* component);
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(Component* owner);
    // Moves ownership of a root object between the roots of scenes and parents.
    std::unique_ptr<GameObject> Detach(GameObject* object);
    void AttachRoot(std::unique_ptr<GameObject> object, Scene& scene, int index = -1);

private:
    struct RoutineEntry;
    struct SystemEntry {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };

    void RunSystems(FramePhase phase);
    void RunCreationBatch(std::vector<Component*> components);
    void RunPendingStarts();
    void RunRoutines();
    template <class F>
    void ForEachLive(F&& step);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* object);
    void Bury(GameObject* object);
    void DestroyComponentNow(Component* component);
    void RemoveLive(Component* component);
    void SetScene(GameObject* object, Scene* scene);
    void ResumeRoutine(RoutineEntry& entry);

    Clock _clock;
    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistentScene;
    std::vector<Component*> _live;      // awoken components by (execution priority, sequence)
    std::vector<Component*> _pendingStart;
    bool _liveHasHoles = false;
    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    std::vector<SystemEntry> _systems;
    int _nextSystemId = 1;
    uint64_t _nextSequence = 1;
    std::vector<std::shared_ptr<struct ObjectSlot>> _destroyQueue;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    bool _quitting = false;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<EngineModule>>> _modules;
};

// A deep copy of `original` outside every scene (a template built from another one): the same
// copy as Instantiate, without lifecycle. `remap`, when given, maps originals to their copies.
std::unique_ptr<GameObject> CloneDetached(
    const GameObject& original, std::unordered_map<const Object*, Object*>* remap = nullptr);

template <class T>
T* Engine::Instantiate(const T& original, Transform* parent) {
    return static_cast<T*>(InstantiateComponent(original, parent));
}

}  // namespace Brisela::Platform
