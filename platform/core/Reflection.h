// The one list of a type's serialized fields (name, member). The same list serves copying
// templates, loading content and printing an object's state; no class writes copy code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Brisela::Platform {

enum class FieldKind { Int, UInt, Float, Bool, String, Vec2, Vec3, Vec4, Quat, Enum, Ref, List };

// A type-erased view of one member. It points into the object that registered it and owns nothing,
// so it must not outlive that object; the name is a view too, so its text must also stay alive.
struct FieldSlot {
    std::string_view name;
    FieldKind kind = FieldKind::Int;
    void* ptr = nullptr;
    // Runtime state: printed, but neither loaded from content nor copied by Instantiate.
    bool stateOnly = false;
    const TypeInfo* refType = nullptr;  // target type of a Ref, or of a list of Refs
    FieldKind elementKind = FieldKind::Int;
    // Set only for lists. All three take the address of the vector itself, and listAt does not
    // check the index.
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
    // Enum values travel as int64_t whatever their underlying type. For a list of enums these are
    // set as well, and then expect the address of an element, not of the list.
    int64_t (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, int64_t) = nullptr;

    // The slot of one list element, for reading and writing it like a field.
    FieldSlot Element(size_t index) const;
};

struct MethodSlot {
    std::string name;
    std::function<void()> invoke;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

class FieldList {
public:
    template <class T>
    void Field(std::string_view name, T& member) {
        slots.push_back(MakeSlot(name, member));
    }
    template <class T>
    void State(std::string_view name, T& member) {
        FieldSlot slot = MakeSlot(name, member);
        slot.stateOnly = true;
        slots.push_back(slot);
    }
    // A method without arguments that scenario scripts and tools may call.
    void Method(std::string name, std::function<void()> invoke) {
        methods.push_back({std::move(name), std::move(invoke)});
    }

    // The result points into `slots`, so registering another field may invalidate it.
    const FieldSlot* Find(std::string_view name) const;

    std::vector<FieldSlot> slots;
    std::vector<MethodSlot> methods;

private:
    // Types must match exactly: a double or a 64-bit integer stops at the static_assert instead of
    // being narrowed. Its condition depends on T, so it fires only when an unsupported type is
    // really used.
    template <class T>
    static FieldKind KindOf() {
        if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
        else if constexpr (std::is_same_v<T, int32_t>) return FieldKind::Int;
        else if constexpr (std::is_same_v<T, uint32_t>) return FieldKind::UInt;
        else if constexpr (std::is_same_v<T, float>) return FieldKind::Float;
        else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
        else if constexpr (std::is_same_v<T, glm::vec2>) return FieldKind::Vec2;
        else if constexpr (std::is_same_v<T, glm::vec3>) return FieldKind::Vec3;
        else if constexpr (std::is_same_v<T, glm::vec4>) return FieldKind::Vec4;
        else if constexpr (std::is_same_v<T, glm::quat>) return FieldKind::Quat;
        else if constexpr (std::is_enum_v<T>) return FieldKind::Enum;
        else if constexpr (IsRef<T>::value) return FieldKind::Ref;
        else static_assert(sizeof(T) == 0, "unsupported field type");
    }

    // Fills the parts of a slot that depend on the value type. It serves plain members and list
    // elements alike, which is why it leaves the name and the address to MakeSlot.
    template <class T>
    static void Describe(FieldSlot& slot) {
        slot.kind = KindOf<T>();
        if constexpr (std::is_enum_v<T>) {
            slot.enumGet = [](const void* p) {
                return static_cast<int64_t>(*static_cast<const T*>(p));
            };
            slot.enumSet = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
        }
        if constexpr (IsRef<T>::value) slot.refType = &IsRef<T>::Target::StaticType();
    }

    template <class T>
    static FieldSlot MakeSlot(std::string_view name, T& member) {
        FieldSlot slot;
        slot.name = name;
        slot.ptr = &member;
        Describe<T>(slot);
        return slot;
    }
    // Overload resolution prefers this version for vectors because it is more specialized.
    // Describe first runs on the element type, then its kind moves to elementKind and List takes
    // its place: a vector of Ref<X> ends with kind List, elementKind Ref and refType X. A vector
    // of vectors does not compile, since KindOf has no case for the inner one.
    template <class E>
    static FieldSlot MakeSlot(std::string_view name, std::vector<E>& member) {
        // std::vector<bool> packs its values into bits, so listAt could not return the address of
        // an element.
        static_assert(!std::is_same_v<E, bool>, "lists of bool are not supported");
        FieldSlot slot;
        slot.name = name;
        Describe<E>(slot);
        slot.elementKind = slot.kind;
        slot.kind = FieldKind::List;
        slot.ptr = &member;
        slot.listSize = [](const void* p) { return static_cast<const std::vector<E>*>(p)->size(); };
        slot.listResize = [](void* p, size_t n) { static_cast<std::vector<E>*>(p)->resize(n); };
        slot.listAt = [](void* p, size_t i) -> void* {
            return &(*static_cast<std::vector<E>*>(p))[i];
        };
        return slot;
    }
};

}  // namespace Brisela::Platform
