/*
 * Forwards each query and setting to the current engine's clock, looked up anew on every call.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace Brisela::Platform {
namespace {
// Settings made while no engine runs land in the idle clock, which an engine's own clock then
// hides.
Engine::Clock& C() {
    static Engine::Clock idle;  // read when no engine runs (tools, early start-up)
    return Engine::HasCurrent() ? Engine::Current().clock() : idle;
}
}  // namespace

// Inside a fixed step the fixed clock answers, matching what deltaTime does.
double Time::time() { return C().inFixedStep ? C().fixedTime : C().time; }
double Time::unscaledTime() { return C().unscaledTime; }
float Time::deltaTime() { return C().inFixedStep ? kFixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::timeScale() { return C().timeScale; }
// With the arguments in this order, NaN also becomes 0.
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.0f, scale); }
double Time::fixedTime() { return C().fixedTime; }
int64_t Time::frameCount() { return C().frameCount; }
bool Time::inFixedStep() { return C().inFixedStep; }

Time::UtcClock::time_point Time::UtcNow() {
    auto& c = C();
    return c.utcOverride ? *c.utcOverride : UtcClock::now();
}

void Time::SetUtcNowOverride(std::optional<UtcClock::time_point> now) { C().utcOverride = now; }

}  // namespace Brisela::Platform
