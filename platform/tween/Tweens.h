// The tweens the game makes: moves, jumps, scales, colours and shakes of engine objects, each
// returning a handle to configure and keep (see Tween.h). Every tween runs on the current
// engine, reads its start values when it starts (after its delay), ends exactly on its final
// value, and stops silently once its target is destroyed. A null target logs an error and
// gives an inactive handle.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Brisela::Platform {

class Image;
class Material;
class Object;
class SpriteRenderer;
class Transform;

namespace Tweens {

// World position.
Tween Move(Transform* transform, const glm::vec3& world, float duration);
// Position in the parent's space.
Tween LocalMove(Transform* transform, const glm::vec3& local, float duration);
// World position to `endWorld` in `numJumps` hops (at least 1), each rising `jumpPower` above
// the straight line along world up at its middle. The ground track follows the ease; the hops
// are evenly spaced in time.
Tween Jump(Transform* transform, const glm::vec3& endWorld, float jumpPower, int numJumps,
           float duration);
// Local scale; the float overload scales uniformly.
Tween Scale(Transform* transform, const glm::vec3& local, float duration);
Tween Scale(Transform* transform, float uniform, float duration);

Tween Color(Material* material, const glm::vec4& color, float duration);
Tween Color(Image* image, const glm::vec4& color, float duration);
Tween Color(SpriteRenderer* renderer, const glm::vec4& color, float duration);

// Shakes the local position around where it was at the start and puts it back there exactly at
// the end. `strength` bounds the offset on each axis (0 keeps an axis still; the float overload
// bounds the distance); `vibrato` is the number of shakes per second; `randomness` (0 to 180
// degrees) how far each shake turns away from straight back; `fadeOut` shrinks the shakes
// towards the end. Made with Ease::Linear so the shakes keep an even pace.
Tween ShakePosition(Transform* transform, float duration, const glm::vec3& strength,
                    int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween ShakePosition(Transform* transform, float duration, float strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// Kills every tween of `target` (for a game object, also those of its components, such as its
// transform) and returns how many it ended.
int Kill(const Object* target, bool complete = false);

}  // namespace Tweens
}  // namespace Brisela::Platform
