// Content files may name the clip asset and the three animation components.
#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/LineRenderer.h"
#include "platform/anim/LookAtConstraint.h"

namespace Brisela::Platform {

void RegisterAnimTypes() {
    TypeRegistry::Register<AnimationClip>();
    TypeRegistry::Register<Animator>();
    TypeRegistry::Register<LookAtConstraint>();
    TypeRegistry::Register<LineRenderer>();
}

}  // namespace Brisela::Platform
