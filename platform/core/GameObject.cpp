/*
 * Keeps the tree of objects and components consistent, and tells the engine only about changes to
 * objects that sit in a scene. Each object is born with its Transform; SetActive and AddComponent
 * store their change first and then call the engine, so its lifecycle steps see the new state.
 * With a null scene the same calls only change data, which lets templates and copies be built
 * without running any step.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, so that no child outlives the parent it points at.
    _children.clear();
    // The destructor body runs before the member vectors are torn down, so each component is still
    // whole when its slot is released.
    for (auto& c : _components) c->ReleaseSlot();
    ReleaseSlot();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent the flag changes but the effective state does not, so the engine is
    // not called.
    bool parentActive = !_parent || _parent->activeInHierarchy();
    _activeSelf = active;
    if (_scene && parentActive) Engine::Current().OnActiveChanged(this, active);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        LogError("cannot add component of abstract type " + type.name, this);
        return nullptr;
    }
    if (&type == &Transform::StaticType()) {
        LogError("an object has exactly one Transform", this);
        return nullptr;
    }
    std::unique_ptr<Object> made = type.create();
    auto* component = dynamic_cast<Component*>(made.get());
    // The cast is checked before ownership is released: an object of another type still belongs to
    // `made` and is deleted on return.
    if (!component) {
        LogError(type.name + " is not a component type", this);
        return nullptr;
    }
    made.release();
    component->_gameObject = this;
    _components.emplace_back(component);
    if (_scene) Engine::Current().OnComponentAdded(component);
    return component;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : _components)
        if (!c->_destroyed && c->type().IsA(type)) return c.get();
    return nullptr;
}

void GameObject::CollectInChildren(const TypeInfo& type, bool includeInactive,
                                   const std::function<void(Component*)>& visit) const {
    // An inactive object ends the whole branch, since nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : _components)
        if (!c->_destroyed && c->type().IsA(type)) visit(c.get());
    for (auto& child : _children) child->CollectInChildren(type, includeInactive, visit);
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (Component* c = GetComponent(type)) return c;
    for (auto& child : _children)
        if (Component* c = child->GetComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

// Clears the scene of this child alone, not of its descendants, so the subtree passed in must
// already be outside every scene.
GameObject* GameObject::AddDetachedChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->_parent = this;
    raw->_scene = nullptr;
    _children.push_back(std::move(child));
    return raw;
}

std::string GameObject::path() const {
    return _parent ? _parent->path() + "/" + _name : _name;
}

GameObject* GameObject::FindChild(const std::string& relativePath) const {
    const GameObject* current = this;
    size_t start = 0;
    // For "A/B" the first pass takes "A" and moves `start` to 2; the second finds no slash, takes
    // the rest, "B", and stops. Among siblings of one name the first wins, with no return to the
    // others if the path fails below it.
    while (current && start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        std::string part = relativePath.substr(start, end == std::string::npos ? end : end - start);
        const GameObject* next = nullptr;
        for (auto& child : current->_children)
            if (child->_name == part) {
                next = child.get();
                break;
            }
        current = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<GameObject*>(current);
}

}  // namespace Brisela::Platform
