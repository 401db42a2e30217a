// The collider types content files may name.
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeInfo.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace Brisela::Platform {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<BoxCollider>();
    TypeRegistry::Register<SphereCollider>();
    TypeRegistry::Register<CapsuleCollider>();
}

}  // namespace Brisela::Platform
