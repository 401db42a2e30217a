// A game object: name, tag, layer, active flag, one Transform, its components and its children.
// Parents own their children; a scene owns its root objects; an object outside any scene is a
// template (content loaded from resources) and never receives lifecycle steps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Brisela::Platform {

class Component;
class Scene;
class Transform;

class GameObject final : public Object {
    MT_TYPE(GameObject, Object)

public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const override { return _name; }
    void set_name(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void set_tag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void set_layer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // Runs the activation or deactivation steps of the subtree at once when they change it.
    void SetActive(bool active);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    bool isTemplate() const { return _scene == nullptr; }

    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : _components)
            if (c->type().IsA(T::StaticType())) found.push_back(static_cast<T*>(c.get()));
        return found;
    }
    // Depth-first, this object first; inactive objects only when asked.
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(T::StaticType(), includeInactive, [&](Component* c) {
            found.push_back(static_cast<T*>(c));
        });
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }

    // Hierarchy; Transform offers the same with world-space handling.
    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    // Builds a hierarchy outside the scenes (templates, a scene being loaded): no lifecycle runs.
    GameObject* AddDetachedChild(std::unique_ptr<GameObject> child);
    // Names joined by "/" from the root object.
    std::string path() const;
    // The descendant at a "/"-separated path of names below this object, inactive ones included.
    GameObject* FindChild(const std::string& relativePath) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;

    void CollectInChildren(const TypeInfo& type, bool includeInactive,
                           const std::function<void(Component*)>& visit) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyQueued = false;
    bool _destroying = false;  // inside DestroyNow: nested requests for it are no-ops
    Transform* _transform = nullptr;  // also the first entry of _components
    std::vector<std::unique_ptr<Component>> _components;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    Scene* _scene = nullptr;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace Brisela::Platform

