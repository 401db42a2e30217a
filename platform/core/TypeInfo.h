// Run-time type information of engine objects: name, base, execution priority, factory.
// Content files name component and asset types by these names.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Brisela::Platform {

class Object;

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    // Lower runs first in every lifecycle step of one creation batch, and in every update.
    int executionOrder = 0;
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract types
    bool (*isInstance)(const Object*) = nullptr;

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
};

template <class T>
TypeInfo MakeTypeInfo(const char* name, const TypeInfo* base, int executionOrder) {
    TypeInfo info;
    info.name = name;
    info.base = base;
    info.executionOrder = executionOrder;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    return info;
}

// Types that content files may name. Registration is explicit (see each module's
// Register*Types function) so that no static initialiser can be dropped by the linker.
class TypeRegistry {
public:
    static void Register(const TypeInfo& type);
    template <class T>
    static void Register() { Register(T::StaticType()); }
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace Brisela::Platform

// Declares the type information of an engine class. Use inside the class body.
#define MT_TYPE_ORDER(T, Base, order)                                                        \
public:                                                                                      \
    static const ::Brisela::Platform::TypeInfo& StaticType() {                               \
        static const ::Brisela::Platform::TypeInfo info =                                    \
            ::Brisela::Platform::MakeTypeInfo<T>(#T, &Base::StaticType(), order);            \
        return info;                                                                         \
    }                                                                                        \
    const ::Brisela::Platform::TypeInfo& type() const override { return StaticType(); }     \
                                                                                             \
private:

#define MT_TYPE(T, Base) MT_TYPE_ORDER(T, Base, 0)
