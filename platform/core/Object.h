// The root of everything the engine owns (game objects, components, assets): a unique instance id
// and the slot that weak handles read, cleared the moment the object is removed.
#pragma once

#include <memory>
#include <string>

namespace Brisela::Platform {

class Object;
struct TypeInfo;

// Shared between an object and every handle to it; `object` turns null when the object goes.
struct ObjectSlot {
    Object* object = nullptr;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return _instanceId; }
    virtual const std::string& name() const = 0;
    virtual const TypeInfo& type() const = 0;
    static const TypeInfo& StaticType();

    const std::shared_ptr<ObjectSlot>& slot() const { return _slot; }

    // Deferred: the object stays alive until the end of the current frame.
    static void Destroy(Object* object);
    // At once; for the few callers that cannot wait for the end of the frame.
    static void DestroyImmediate(Object* object);

protected:
    Object();
    // Handles read null from here on.
    void ReleaseSlot() { _slot->object = nullptr; }

private:
    int _instanceId;
    std::shared_ptr<ObjectSlot> _slot;
};

// Untyped weak handle: equal to null once its object is removed.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) { Reset(object); }

    Object* object() const { return _slot ? _slot->object : nullptr; }
    void Reset(const Object* object = nullptr) {
        _slot = object ? object->slot() : nullptr;
    }
    explicit operator bool() const { return object() != nullptr; }

protected:
    std::shared_ptr<ObjectSlot> _slot;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly, as for pointers
    Ref(const T* object) : RefBase(object) {}  // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : RefBase(other.get()) {}  // NOLINT

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.object() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.object() == b.object(); }
    friend bool operator==(const Ref& a, const T* b) { return a.object() == b; }
};

}  // namespace Brisela::Platform
