/*
 * Fills TypeRegistry with the engine's types: nine core, render and UI types are registered here
 * one by one, and the animation, physics, tween and UI modules then add theirs through functions
 * of their own.
 */
#include "platform/PlatformTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace Brisela::Platform {

void RegisterPlatformTypes() {
    TypeRegistry::Register<Transform>();
    TypeRegistry::Register<Lifetime>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<MeshRenderer>();
    TypeRegistry::Register<SpriteRenderer>();
    TypeRegistry::Register<Material>();
    TypeRegistry::Register<Sprite>();
    // RegisterAnimTypes, for one, adds the clip asset and its three components, so a new animation
    // type belongs there and not in this list.
    RegisterAnimTypes();
    RegisterPhysicsTypes();
    RegisterTweenTypes();
    RegisterUiTypes();
}

}  // namespace Brisela::Platform
