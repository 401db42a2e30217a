// Engine::Instantiate: deep copy of a hierarchy through the reflected field lists, with
// references into the original remapped to the copy.
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Brisela::Platform {
namespace {

using RemapTable = std::unordered_map<const Object*, Object*>;

// Both slots must hold the same kind, as only `from.kind` is looked at and both pointers are cast
// by it. Callers meet this by pairing slots of components of one type.
void CopyValue(const FieldSlot& from, const FieldSlot& to, const RemapTable& remap) {
    switch (from.kind) {
        case FieldKind::Int: *static_cast<int32_t*>(to.ptr) = *static_cast<int32_t*>(from.ptr); break;
        case FieldKind::UInt:
            *static_cast<uint32_t*>(to.ptr) = *static_cast<uint32_t*>(from.ptr);
            break;
        case FieldKind::Float: *static_cast<float*>(to.ptr) = *static_cast<float*>(from.ptr); break;
        case FieldKind::Bool: *static_cast<bool*>(to.ptr) = *static_cast<bool*>(from.ptr); break;
        case FieldKind::String:
            *static_cast<std::string*>(to.ptr) = *static_cast<std::string*>(from.ptr);
            break;
        case FieldKind::Vec2:
            *static_cast<glm::vec2*>(to.ptr) = *static_cast<glm::vec2*>(from.ptr);
            break;
        case FieldKind::Vec3:
            *static_cast<glm::vec3*>(to.ptr) = *static_cast<glm::vec3*>(from.ptr);
            break;
        case FieldKind::Vec4:
            *static_cast<glm::vec4*>(to.ptr) = *static_cast<glm::vec4*>(from.ptr);
            break;
        case FieldKind::Quat:
            *static_cast<glm::quat*>(to.ptr) = *static_cast<glm::quat*>(from.ptr);
            break;
        // The slot's own accessors move the value, because the concrete enum type is not known
        // here.
        case FieldKind::Enum: to.enumSet(to.ptr, from.enumGet(from.ptr)); break;
        case FieldKind::Ref: {
            Object* target = static_cast<RefBase*>(from.ptr)->object();
            // A target inside the original is replaced by its copy. One outside it is not in the
            // table and is kept, and null is never a key, so it stays null.
            auto it = remap.find(target);
            static_cast<RefBase*>(to.ptr)->Reset(it != remap.end() ? it->second : target);
            break;
        }
        case FieldKind::List: {
            size_t n = from.listSize(from.ptr);
            // The target is resized first so that its elements exist. Each then goes through the
            // same switch, so references inside lists, even nested ones, are remapped too.
            to.listResize(to.ptr, n);
            for (size_t i = 0; i < n; ++i) CopyValue(from.Element(i), to.Element(i), remap);
            break;
        }
    }
}

// Copies one object without its children or field values. Each original goes into `remap` with its
// copy, and each component pair into `pairs`, for the field pass that follows.
std::unique_ptr<GameObject> CloneStructure(const GameObject& original, RemapTable& remap,
                                           std::vector<std::pair<Component*, Component*>>& pairs) {
    auto copy = std::make_unique<GameObject>(original.name());
    copy->set_tag(original.tag());
    copy->set_layer(original.layer());
    remap[&original] = copy.get();
    for (auto& c : original.components()) {
        // The copy's constructor has already made its Transform and AddComponent refuses a second,
        // so the existing one is paired.
        Component* made = c.get() == original.transform()
                              ? copy->transform()
                              : copy->AddComponent(c->type());  // a template: no lifecycle yet
        // A component that could not be created is left out, and references to it keep their
        // original target.
        if (!made) continue;
        remap[c.get()] = made;
        pairs.emplace_back(c.get(), made);
    }
    return copy;
}

}  // namespace

// Goes through the Transform because every object has one, so the lookup by original component
// finds a copy to return.
GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateComponent(*original.transform(), parent)->gameObject();
}

std::unique_ptr<GameObject> CloneDetached(const GameObject& original,
                                          std::unordered_map<const Object*, Object*>* remapOut) {
    RemapTable remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    // Structure first (objects and components), so that every reference can be remapped.
    std::function<std::unique_ptr<GameObject>(const GameObject&)> clone =
        [&](const GameObject& o) {
            std::unique_ptr<GameObject> copy = CloneStructure(o, remap, pairs);
            copy->SetActive(o.activeSelf());  // detached: no lifecycle runs
            for (auto& child : o.children()) copy->AddDetachedChild(clone(*child));
            return copy;
        };
    std::unique_ptr<GameObject> copy = clone(original);
    // Runs once the whole tree exists. If a component on root A points at child B, B's copy is
    // already in the table although B was cloned after A.
    for (auto& [from, to] : pairs) {
        FieldList source, target;
        const_cast<Component*>(from)->Reflect(source);
        to->Reflect(target);
        // Slots are matched by index, so a Reflect must list its fields in the same order for both
        // instances. Slots marked `stateOnly` keep what the copy's constructor gave them.
        for (size_t i = 0; i < source.slots.size() && i < target.slots.size(); ++i)
            if (!source.slots[i].stateOnly) CopyValue(source.slots[i], target.slots[i], remap);
        to->SetEnabled(from->enabled());
    }
    // Moved out only now, since the field pass above still reads the table.
    if (remapOut) *remapOut = std::move(remap);
    return copy;
}

Component* Engine::InstantiateComponent(const Component& original, Transform* parent) {
    RemapTable remap;
    // Cloning ends before the copy is attached, so `parent` may lie inside the original without
    // the copy walking into itself.
    std::unique_ptr<GameObject> copy = CloneDetached(*original.gameObject(), &remap);

    GameObject* raw = copy.get();
    Scene* scene = nullptr;
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->_parent = p;
        p->_children.push_back(std::move(copy));
        // Null when the parent is itself a template; the copy then becomes part of that template
        // and no lifecycle runs.
        scene = p->_scene;
        SetScene(raw, scene);
    } else {
        AttachRoot(std::move(copy), *_activeScene);
        scene = _activeScene.get();
    }
    if (scene && !_quitting) {
        // The components are gathered before any step runs, because an Awake may add components or
        // children and so change the vectors being walked. The walk lists an object before its
        // children.
        std::vector<Component*> components;
        std::function<void(GameObject*)> collect = [&](GameObject* o) {
            for (auto& c : o->components()) components.push_back(c.get());
            for (auto& child : o->children()) collect(child.get());
        };
        collect(raw);
        RunCreationBatch(std::move(components));
    }
    auto it = remap.find(&original);
    return it != remap.end() ? static_cast<Component*>(it->second) : nullptr;
}

}  // namespace Brisela::Platform
