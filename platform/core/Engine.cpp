/*
 * Drives the frame loop and the life of game objects, from creation batches through updates and
 * routines to destruction. New components pass through RunCreationBatch, which wakes them and puts
 * them in the sorted _live list and in _pendingStart; RunPendingStarts then starts them, and the
 * walks in Frame visit only started ones. Lifecycle steps may create or destroy objects at any
 * point, so walks use snapshots or Ref handles, and flags are set before the step they guard.
 * Destroyed objects lose their handles at once, but their memory waits in the graveyards until
 * ProcessDestroyQueue ends the frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {
namespace {
// Set by the constructor and cleared as the destructor's last act, so objects and modules being
// torn down can still reach the engine.
Engine* g_current = nullptr;

// Depth-first, the object first; only objects active in the hierarchy when activeOnly.
void CollectComponents(GameObject* o, bool activeOnly, std::vector<Component*>& out) {
    // An object with its flag off cuts off its whole subtree. Objects above the starting one are
    // not checked.
    if (activeOnly && !o->activeSelf()) return;
    for (auto& c : o->components()) out.push_back(c.get());
    for (auto& child : o->children()) CollectComponents(child.get(), activeOnly, out);
}

void CollectObjects(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (auto& child : o->children()) CollectObjects(child.get(), out);
}
}  // namespace

// Bookkeeping for one coroutine. Nothing here frees the handle by itself: whoever erases an entry
// must destroy the handle first, or the coroutine's frame leaks.
struct Engine::RoutineEntry {
    Component* owner = nullptr;
    Routine::Handle handle;
    WaitKind kind = WaitKind::NextFrame;
    // Measured on the scaled or the unscaled clock, depending on kind; not used for NextFrame.
    double wakeAt = 0;
    // The frame that started or last resumed the routine; RunRoutines leaves it alone until a
    // later one.
    int64_t startFrame = 0;
    bool running = false;
    bool cancelled = false;
    bool due = false;  // in RunRoutines' list of this frame: kept in memory until it is done
};

Engine::Engine()
    : _activeScene(std::make_unique<Scene>("Untitled")),
      _persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")) {
    assert(!g_current && "one engine at a time");
    g_current = this;
}

Engine::~Engine() {
    // Without the quit path: objects go without their OnDestroy (tests that end mid-frame).
    for (auto& r : _routines)
        if (r->handle) r->handle.destroy();
    _routines.clear();
    _live.clear();
    _pendingStart.clear();
    _activeScene.reset();
    _persistentScene.reset();
    _graveyard.clear();
    _componentGraveyard.clear();
    // Modules last, newest first: objects may still have talked to them on their way out.
    while (!_modules.empty()) _modules.pop_back();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

int Engine::AddSystem(FramePhase phase, std::function<void()> run) {
    int id = _nextSystemId++;
    _systems.push_back({id, phase, std::move(run)});
    return id;
}

void Engine::RemoveSystem(int id) {
    std::erase_if(_systems, [&](const SystemEntry& s) { return s.id == id; });
}

void Engine::RunSystems(FramePhase phase) {
    // Working on a copy means a system removed during the walk still runs this once, and an added
    // one waits for the next call.
    auto systems = _systems;  // a system may add or remove systems
    for (auto& s : systems)
        if (s.phase == phase) s.run();
}

// ---------------------------------------------------------------------------------------------
// Frame loop

template <class F>
void Engine::ForEachLive(F&& step) {
    // Objects created during the walk wait for the next walk; destroyed ones are skipped (their
    // memory is kept until the end of the frame, so the snapshot stays valid).
    std::vector<Component*> snapshot = _live;
    // A hole left by RemoveLive shows up as null. Activity is tested at each component's turn, so
    // one disabled by an earlier step is passed over.
    for (Component* c : snapshot)
        if (c && !c->_destroyed && c->_started && c->isActiveAndEnabled()) step(c);
}

void Engine::Frame(float unscaledDelta) {
    Clock& k = _clock;
    ++k.frameCount;
    // A negative delta counts as zero, so neither clock runs backwards through it.
    unscaledDelta = std::max(0.0f, unscaledDelta);
    k.unscaledDeltaTime = unscaledDelta;
    k.unscaledTime += unscaledDelta;
    // The cap comes before the scale: after a long stall, game time moves on by at most the
    // maximum times timeScale, while unscaledTime takes the full delta.
    k.deltaTime = std::min(unscaledDelta, Time::kMaximumDeltaTime) * k.timeScale;
    k.time += k.deltaTime;

    RunPendingStarts();

    const double step = Time::kFixedDeltaTime;
    // Runs as many whole steps as game time has covered. With a step of 0.02 and both clocks at
    // zero, a frame of 0.05 runs two steps and leaves 0.01 for the next frame. The small tolerance
    // keeps rounding from putting off a step that is exactly due.
    while (k.fixedTime + step <= k.time + 1e-9) {
        k.fixedTime += step;
        k.inFixedStep = true;
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        RunSystems(FramePhase::FixedStep);
        RunSystems(FramePhase::Triggers);
        k.inFixedStep = false;
    }

    RunSystems(FramePhase::Input);
    // Fixed steps and input systems may have made new components; starting them here lets them
    // take part in this frame's Update.
    RunPendingStarts();
    ForEachLive([](Component* c) { c->Update(); });
    RunRoutines();
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animation);
    ForEachLive([](Component* c) { c->LateUpdate(); });
    RunSystems(FramePhase::Render);
    ProcessDestroyQueue();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

namespace {
// Lower execution order first, then older first. It reads through both pointers, so a list with
// null holes must be squeezed before it is searched with this.
bool BatchOrder(const Component* a, const Component* b) {
    int oa = a->type().executionOrder, ob = b->type().executionOrder;
    if (oa != ob) return oa < ob;
    return a->sequence() < b->sequence();
}
}  // namespace

void Engine::RunCreationBatch(std::vector<Component*> components) {
    // Handles, not raw pointers: an Awake or OnEnable may destroy components further down the
    // batch.
    std::vector<Ref<Component>> batch;
    for (Component* c : components) {
        // Zero means not numbered yet. Numbers are given before the sort, so ties keep the order
        // in which the caller collected the components, parents before children.
        if (c->_sequence == 0) c->_sequence = _nextSequence++;
    }
    std::stable_sort(components.begin(), components.end(), BatchOrder);
    batch.reserve(components.size());
    for (Component* c : components) batch.emplace_back(c);

    for (auto& ref : batch) {
        Component* c = ref.get();
        // A component on an inactive object is passed over with _awoken still false, so it gets
        // its Awake when a later activation brings it here again.
        if (!c || c->_destroyed || !c->gameObject()->activeInHierarchy()) continue;
        if (!c->_awoken) {
            // Set before the call, so a batch that starts inside Awake does not wake this
            // component a second time.
            c->_awoken = true;
            // Transforms have no steps of their own: they stay out of the update walks.
            if (!c->_live && &c->type() != &Transform::StaticType()) {
                // The binary search below compares entries through BatchOrder, which cannot take a
                // null.
                if (_liveHasHoles) {
                    std::erase(_live, nullptr);
                    _liveHasHoles = false;
                }
                c->_live = true;
                // Inserting after its equals keeps _live sorted, so the update walks need no sort
                // of their own.
                _live.insert(std::upper_bound(_live.begin(), _live.end(), c, BatchOrder), c);
                _pendingStart.push_back(c);
            }
            c->Awake();
        }
        // Awake may have destroyed the component or deactivated its object, in which case OnEnable
        // must not follow.
        c = ref.get();
        if (!c || c->_destroyed || !c->gameObject()->activeInHierarchy()) continue;
        // Awake and OnEnable run back to back for each component: A wakes and is enabled before B
        // wakes. If Awake turned the component off, OnEnable waits for OnEnabledChanged.
        if (c->_enabled && !c->_enableNotified) {
            c->_enableNotified = true;
            c->OnEnable();
        }
    }
}

void Engine::RunPendingStarts() {
    if (_pendingStart.empty()) return;
    std::vector<Component*> pending;
    // Taking the list away first means components created by a Start gather in the emptied member
    // and wait for the next pass.
    pending.swap(_pendingStart);
    std::stable_sort(pending.begin(), pending.end(), BatchOrder);
    std::vector<Component*> later;
    for (Component* c : pending) {
        if (c->_destroyed || c->_started) continue;
        if (!c->isActiveAndEnabled()) {
            later.push_back(c);
            continue;
        }
        c->_started = true;
        c->Start();
    }
    _pendingStart.insert(_pendingStart.end(), later.begin(), later.end());
}

// Once Quit has begun, new components are left without any lifecycle step.
void Engine::OnComponentAdded(Component* component) {
    if (_quitting) return;
    RunCreationBatch({component});
}

void Engine::OnActiveChanged(GameObject* object, bool nowActive) {
    if (nowActive) {
        std::vector<Component*> components;
        // Components woken earlier are collected too; for them the batch skips Awake and calls
        // only OnEnable.
        CollectComponents(object, true, components);
        RunCreationBatch(std::move(components));
        return;
    }
    // The subtree was active: every object below with its own flag set loses activity.
    std::vector<Component*> components;
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        // The object itself is exempt from the test, since its own flag is already off by now. A
        // child with its flag off was inactive before, so nothing changes below it.
        if (o != object && !o->activeSelf()) return;
        for (auto& c : o->components()) components.push_back(c.get());
        for (auto& child : o->children()) collect(child.get());
    };
    collect(object);
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    for (auto& ref : refs) {
        Component* c = ref.get();
        if (!c) continue;
        // Deactivating an object ends its routines for good; merely disabling a component, in
        // OnEnabledChanged, leaves them running.
        StopRoutines(c);
        if (c->_enableNotified) {
            c->_enableNotified = false;
            c->OnDisable();
        }
    }
}

void Engine::OnEnabledChanged(Component* c) {
    if (!c->gameObject()->activeInHierarchy() || c->_destroyed) return;
    // A component not yet woken is left to its creation batch. If Awake turns itself off and on
    // again, OnEnable runs from here, and the batch then sees _enableNotified and does not repeat
    // it.
    if (c->_enabled && c->_awoken && !c->_enableNotified) {
        c->_enableNotified = true;
        c->OnEnable();
    } else if (!c->_enabled && c->_enableNotified) {
        c->_enableNotified = false;
        c->OnDisable();
    }
}

// Counts every woken component not yet destroyed, disabled and inactive ones included; holes are
// skipped.
size_t Engine::liveComponentCount() const {
    return static_cast<size_t>(std::count_if(_live.begin(), _live.end(), [](Component* c) {
        return c && !c->_destroyed;
    }));
}

// ---------------------------------------------------------------------------------------------
// Routines

void Engine::StartRoutine(Component* owner, Routine routine) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = owner;
    entry->handle = routine.Release();
    entry->startFrame = _clock.frameCount;
    // The entry lives on the heap, so this reference holds even if the routine starts others and
    // _routines grows.
    RoutineEntry& e = *entry;
    _routines.push_back(std::move(entry));
    ResumeRoutine(e);
}

void Engine::ResumeRoutine(RoutineEntry& e) {
    // While this is set, StopRoutines only marks the entry; destroying the coroutine's frame in
    // the middle of its own execution would be undefined behaviour.
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& promise = e.handle.promise();
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& ex) {
            LogError(std::string("a routine failed: ") + ex.what(), e.owner);
        } catch (...) {
            LogError("a routine failed", e.owner);
        }
        // A failure ends only this routine. The entry is merely marked here and freed by a later
        // sweep.
        e.cancelled = true;
    }
    if (e.handle.done()) e.cancelled = true;
    if (e.cancelled) return;
    e.kind = promise.wait.kind;
    e.startFrame = _clock.frameCount;
    // A wait of 0.5 asked for at time 2.0 gives 2.5, so the routine resumes in the first later
    // frame whose clock has reached 2.5.
    if (e.kind == WaitKind::Scaled) e.wakeAt = _clock.time + promise.wait.seconds;
    if (e.kind == WaitKind::Unscaled) e.wakeAt = _clock.unscaledTime + promise.wait.seconds;
}

void Engine::StopRoutines(Component* owner) {
    for (auto& e : _routines)
        if (e->owner == owner) e->cancelled = true;
    // Frames of routines not running now go at once; a running one goes when it suspends, and
    // one waiting its turn in RunRoutines when that walk ends.
    std::erase_if(_routines, [](const std::unique_ptr<RoutineEntry>& e) {
        // The sweep takes any cancelled entry, so finished routines of other owners are freed here
        // as well.
        if (!e->cancelled || e->running || e->due) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

void Engine::RunRoutines() {
    // The ready entries are picked before any is resumed, because a resumed routine may start
    // others and so change _routines during the walk.
    std::vector<RoutineEntry*> due;
    for (auto& e : _routines) {
        // Never in the frame that started or last resumed it.
        if (e->cancelled || e->startFrame >= _clock.frameCount) continue;
        bool ready = e->kind == WaitKind::NextFrame ||
                     (e->kind == WaitKind::Scaled && _clock.time + 1e-9 >= e->wakeAt) ||
                     (e->kind == WaitKind::Unscaled && _clock.unscaledTime + 1e-9 >= e->wakeAt);
        if (ready) {
            e->due = true;
            due.push_back(e.get());
        }
    }
    // A resumed routine may stop routines further down the list (destroying or deactivating
    // their owners): the `due` flag keeps those entries alive until this walk is over.
    for (RoutineEntry* e : due)
        if (!e->cancelled) ResumeRoutine(*e);
    // The flags must be cleared before control leaves this walk, or StopRoutines would keep
    // passing over these entries.
    for (RoutineEntry* e : due) e->due = false;
    std::erase_if(_routines, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->cancelled || e->running) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Scenes and objects

void Engine::SetScene(GameObject* object, Scene* scene) {
    object->_scene = scene;
    for (auto& child : object->_children) SetScene(child.get(), scene);
}

// Takes the object out of the list that owns it and hands ownership to the caller, children
// included. The result is null when neither a parent nor a scene's root list holds it. The scene
// pointer stays as it was, for AttachRoot to replace.
std::unique_ptr<GameObject> Engine::Detach(GameObject* object) {
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == object) {
                std::unique_ptr<GameObject> owned = std::move(*it);
                list.erase(it);
                return owned;
            }
        return std::unique_ptr<GameObject>();
    };
    std::unique_ptr<GameObject> owned;
    if (object->_parent) owned = take(object->_parent->_children);
    else if (object->_scene) owned = take(object->_scene->_roots);
    object->_parent = nullptr;
    return owned;
}

void Engine::AttachRoot(std::unique_ptr<GameObject> object, Scene& scene, int index) {
    if (!object) return;
    SetScene(object.get(), &scene);
    object->_parent = nullptr;
    // A negative index or one past the end appends. With three roots, index 1 puts the object
    // second, while -1 and 7 both put it last.
    if (index < 0 || index > static_cast<int>(scene._roots.size()))
        scene._roots.push_back(std::move(object));
    else
        scene._roots.insert(scene._roots.begin() + index, std::move(object));
}

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    // A parent outside any scene is ignored, and the new object becomes a root of the active
    // scene.
    if (parent && parent->gameObject()->scene()) {
        GameObject* p = parent->gameObject();
        raw->_parent = p;
        raw->_scene = p->_scene;
        p->_children.push_back(std::move(object));
    } else {
        AttachRoot(std::move(object), *_activeScene);
    }
    // Marked by hand, as no creation batch runs here; a later activation then finds it already
    // woken.
    raw->transform()->_awoken = true;
    return raw;
}

void Engine::LoadScene(std::unique_ptr<Scene> scene) {
    // Removed objects stay in the graveyard until the frame ends, as a load may come from an
    // update walk; objects made by OnDestroy meanwhile go in more rounds, bounded against loops.
    constexpr int kUnloadRounds = 8;
    // Rounds 0 to 7 destroy with the full lifecycle. Round 8 buries what is left without running
    // any step, so nothing new can be made and the loop ends.
    for (int round = 0; _activeScene->rootCount() > 0; ++round) {
        if (round == kUnloadRounds)
            LogError("objects kept being made while scene \"" + _activeScene->name() +
                     "\" was unloaded; the rest go without OnDestroy");
        for (GameObject* root : _activeScene->GetRootGameObjects()) {
            if (round < kUnloadRounds) {
                DestroyNow(root);
                continue;
            }
            Bury(root);
        }
    }
    _activeScene = std::move(scene);
    std::vector<Component*> components;
    for (auto& root : _activeScene->_roots) {
        SetScene(root.get(), _activeScene.get());
        // Inactive objects are collected as well: the batch numbers their components now but does
        // not wake them.
        CollectComponents(root.get(), false, components);
    }
    // One batch for the whole scene, so execution order holds across all roots, and each object
    // has its scene pointer before the first Awake.
    RunCreationBatch(std::move(components));
}

// Moves the entire tree, starting from its topmost object, even when called for a child. No
// lifecycle step runs.
void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->scene()) return;
    while (object->_parent) object = object->_parent;
    if (object->_scene == _persistentScene.get()) return;
    AttachRoot(Detach(object), *_persistentScene);
}

GameObject* Engine::FindByPath(const std::string& path) const {
    // "Root/Arm/Hand" looks for the root "Root", in the active scene first, and asks it for
    // "Arm/Hand". Without a slash the whole text is the root's name.
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    GameObject* root = _activeScene->FindRoot(rootName);
    if (!root) root = _persistentScene->FindRoot(rootName);
    if (!root || slash == std::string::npos) return root;
    return root->FindChild(path.substr(slash + 1));
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::Destroy(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->_destroyQueued) return;
        go->_destroyQueued = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            LogError("a Transform goes only with its object", c);
            return;
        }
    }
    // Queues the slot, not the pointer: if the object is destroyed before its turn, or a component
    // is queued twice, the slot then reads null and is passed over.
    _destroyQueue.push_back(object->slot());
}

// Runs the destruction steps at once, but the memory still waits for the end of the frame.
void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
}

void Engine::ProcessDestroyQueue() {
    // Destruction steps may destroy more objects: those go in this same pass.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        Object* o = _destroyQueue[i]->object;
        if (!o) continue;
        DestroyImmediate(o);
    }
    _destroyQueue.clear();
    // The frame's walks are over by now, so their snapshots no longer need this memory.
    _graveyard.clear();
    _componentGraveyard.clear();
    if (_liveHasHoles) {
        std::erase(_live, nullptr);
        _liveHasHoles = false;
    }
}

void Engine::RemoveLive(Component* c) {
    if (!c->_live) return;
    auto it = std::find(_live.begin(), _live.end(), c);
    if (it != _live.end()) {
        *it = nullptr;
        // Only a hole is left, so the other entries keep their places; the next insertion,
        // ProcessDestroyQueue or Quit squeezes it out.
        _liveHasHoles = true;
    }
    std::erase(_pendingStart, c);
    c->_live = false;
}

// Destroys one component of an object that stays. OnDisable comes first, then its routines stop,
// then OnDestroy runs while handles to it still work; only after that is the slot released.
void Engine::DestroyComponentNow(Component* c) {
    if (c->_destroyed || c->_destroying) return;
    if (dynamic_cast<Transform*>(c)) return;
    c->_destroying = true;
    if (c->_enableNotified) {
        c->_enableNotified = false;
        c->OnDisable();
    }
    StopRoutines(c);
    // No Awake, no OnDestroy: a component that was never active goes silently.
    if (c->_awoken) c->OnDestroy();
    c->_destroyed = true;
    RemoveLive(c);
    c->ReleaseSlot();
    GameObject* owner = c->gameObject();
    for (auto it = owner->_components.begin(); it != owner->_components.end(); ++it)
        if (it->get() == c) {
            // The component may be running one of its own methods at this moment, so its memory is
            // kept and only ownership moves.
            _componentGraveyard.push_back(std::move(*it));
            owner->_components.erase(it);
            break;
        }
}

void Engine::DestroyNow(GameObject* object) {
    // A destruction step that destroys this object (or one below it) again must not restart it.
    if (!object->slot()->object || object->_destroying) return;
    std::vector<GameObject*> objects;
    CollectObjects(object, objects);
    std::vector<Ref<Component>> components;
    for (GameObject* o : objects) {
        // Marking the whole subtree first makes a nested DestroyNow on any object in it return at
        // once.
        o->_destroying = true;
        for (auto& c : o->components()) components.emplace_back(c.get());
    }

    // Two separate walks: every OnDisable in the subtree comes before the first OnDestroy, so in
    // OnDestroy the rest of the tree is already disabled but still reachable.
    if (object->_scene && object->activeInHierarchy()) {
        for (auto& ref : components) {
            Component* c = ref.get();
            if (c && !c->_destroying && c->_enableNotified) {
                c->_enableNotified = false;
                c->OnDisable();
            }
        }
    }
    for (auto& ref : components) {
        Component* c = ref.get();
        // A component already in its own destruction, for example one whose OnDestroy destroys its
        // object, is not given a second round.
        if (!c || c->_destroyed || c->_destroying) continue;
        c->_destroying = true;
        StopRoutines(c);
        if (c->_awoken) c->OnDestroy();
    }
    // A destruction step may have destroyed this object already.
    if (!object->slot()->object) return;
    Bury(object);
}

void Engine::Bury(GameObject* object) {
    // Handles read null from here on; the memory waits in the graveyard for the frame's end.
    std::vector<GameObject*> objects;
    CollectObjects(object, objects);
    for (GameObject* o : objects) {
        for (auto& c : o->_components) {
            c->_destroyed = true;
            RemoveLive(c.get());
            StopRoutines(c.get());
            c->ReleaseSlot();
        }
        o->ReleaseSlot();
    }
    // Detaching the top object is enough, since it owns everything below it.
    if (std::unique_ptr<GameObject> owned = Detach(object)) _graveyard.push_back(std::move(owned));
}

// ---------------------------------------------------------------------------------------------
// Application notices

void Engine::Quit() {
    if (_quitting) return;
    // Set before any step runs, so a Quit called from one of them returns and components added
    // meanwhile are not woken.
    _quitting = true;
    std::vector<Ref<Component>> all(_live.begin(), _live.end());
    // Disabled and inactive components are told too, as long as they have been woken; Pause, in
    // contrast, skips them.
    for (auto& ref : all)
        if (Component* c = ref.get(); c && c->_awoken) c->OnApplicationQuit();
    // The active scene goes first, so persistent objects are still there while its objects run
    // OnDestroy.
    for (GameObject* root : _activeScene->GetRootGameObjects()) DestroyNow(root);
    for (GameObject* root : _persistentScene->GetRootGameObjects()) DestroyNow(root);
    // As for LoadScene, memory goes at the end of the frame (Quit may come from an update).
    std::erase(_live, nullptr);
    _liveHasHoles = false;
}

void Engine::Pause(bool paused) {
    // Handles are needed here, as a notice may destroy components whose turn is still to come.
    std::vector<Ref<Component>> all(_live.begin(), _live.end());
    for (auto& ref : all)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

}  // namespace Brisela::Platform
