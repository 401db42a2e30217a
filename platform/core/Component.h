// A behaviour attached to a game object. The engine calls the lifecycle steps in the order that
// Engine.h documents; a component type sets its execution priority with MT_TYPE_ORDER.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

namespace Brisela::Platform {

class GameObject;
class Transform;

class Component : public Object {
    MT_TYPE(Component, Object)

public:
    Component() = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Creation order within the engine; ties between equal execution priorities go by it.
    uint64_t sequence() const { return _sequence; }

    // Defined in GameObject.h, which every user of components includes.
    template <class T>
    T* GetComponent() const;

    // Lifecycle steps, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Serialized fields and callable methods; subclasses call their base first.
    virtual void Reflect(FieldList& /*fields*/) {}

    // Runs the routine at once up to its first wait; it then belongs to this component and is
    // dropped when the component is destroyed or its object deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class Engine;
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableNotified = false;  // OnEnable ran and OnDisable has not since
    bool _destroyed = false;
    bool _destroying = false;      // its OnDisable/OnDestroy are running: no second round
    bool _live = false;            // registered with the engine's update list
    uint64_t _sequence = 0;        // creation order, breaks ties between equal priorities
};

}  // namespace Brisela::Platform

