/*
 * Gives every object its id and shared slot at construction, clears the slot at destruction so
 * that handles outliving the object read null, and passes both kinds of destroy request to the
 * current engine.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

namespace Brisela::Platform {
namespace {
int NextInstanceId() {
    static int next = 0;
    // Incrementing before returning makes the first id 1.
    return ++next;
}
}  // namespace

Object::Object() : _instanceId(NextInstanceId()), _slot(std::make_shared<ObjectSlot>()) {
    _slot->object = this;
}

Object::~Object() { _slot->object = nullptr; }

const TypeInfo& Object::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Object";
        t.isInstance = [](const Object* o) { return o != nullptr; };
        return t;
    }();
    return info;
}

void Object::Destroy(Object* object) { Engine::Current().Destroy(object); }

void Object::DestroyImmediate(Object* object) { Engine::Current().DestroyImmediate(object); }

}  // namespace Brisela::Platform
