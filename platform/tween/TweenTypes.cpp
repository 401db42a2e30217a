// Tweens are made in code and live in the engine's TweenManager: no type for content files.
#include "platform/tween/TweenTypes.h"

namespace Brisela::Platform {

void RegisterTweenTypes() {}

}  // namespace Brisela::Platform
