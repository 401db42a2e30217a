// The tween kinds: a blend between a start and an end value, the jump and the shake.
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/tween/ShakeBody.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

namespace Brisela::Platform::Tweens {
namespace {

// Exact at both ends (unlike a + (b - a) * p), so a finished tween sits on its end value.
template <class V>
V Mix(const V& a, const V& b, float p) {
    // At p = 1 the first term is a * 0 and the second is b itself, so finite values land exactly
    // on b. Values of p above 1 carry on past the end: a = 0, b = 10 and p = 1.1 give 11.
    return a * (1 - p) + b * p;
}

// A value of T read and written through two functions, blended from its start to `end`.
template <class T, class V>
class BlendBody final : public TweenBody {
public:
    using Get = V (*)(const T&);
    using Set = void (*)(T&, const V&);
    // Both accessors are plain function pointers, so they can hold no state of their own:
    // everything they work on arrives through the target reference.
    BlendBody(Get get, Set set, const V& end) : _get(get), _set(set), _end(end) {}

    // The cast is unchecked. It holds because Blend takes a T* and the tween hands that same
    // object back to its body.
    void Begin(Object& target) override { _start = _get(static_cast<T&>(target)); }
    void Apply(Object& target, float /*linear*/, float eased) override {
        // Each write is worked out afresh from the two stored ends, not from the current value, so
        // rounding does not build up over the frames and a value set by other code is overwritten
        // on the next one.
        _set(static_cast<T&>(target), Mix(_start, _end, eased));
    }

private:
    Get _get;
    Set _set;
    // Holds a real value only after Begin. TweenState calls Begin before the first Apply, also
    // when Kill(true) ends a tween that is still in its delay.
    V _start{};
    V _end;
};

class JumpBody final : public TweenBody {
public:
    // With 0 jumps the hop below would stay at 0 and the path would be flat, so zero and negative
    // counts become one hop.
    JumpBody(const glm::vec3& end, float power, int jumps)
        : _end(end), _power(power), _jumps(std::max(1, jumps)) {}

    void Begin(Object& target) override { _start = static_cast<Transform&>(target).position(); }
    void Apply(Object& target, float linear, float eased) override {
        // A parabola per hop, 0 at its ends and 1 at its middle.
        float hop = linear * static_cast<float>(_jumps);
        // The fraction is the place within the current hop. With 2 jumps, linear 0.75 gives hop
        // 1.5 and f 0.5, so the height is 4 * 0.5 * 0.5 = 1 times the power. At linear 1 the hop
        // is a whole number and f is 0, so the jump lands exactly on its end.
        float f = hop - std::floor(hop);
        float height = _power * 4 * f * (1 - f);
        static_cast<Transform&>(target).SetPosition(Mix(_start, _end, eased) +
                                                    glm::vec3(0, height, 0));
    }

private:
    glm::vec3 _start{0, 0, 0};
    glm::vec3 _end;
    float _power;
    int _jumps;
};

// The common way into the manager for every kind of tween. It owns the body from the call on, so a
// body built for a null target is simply freed on return.
Tween Start(const Object* target, std::unique_ptr<TweenBody> body, float duration,
            const char* kind) {
    // Has to come before the manager call, which dereferences the target. `kind` serves only to
    // tell in the log which function was called.
    if (!target) {
        LogError(std::string("a tween needs a target: ") + kind);
        return {};
    }
    return Engine::Current().Module<TweenManager>().Add(*target, std::move(body), duration);
}

// The accessor types are not deduced from the arguments, which lets the callers' lambdas convert
// to function pointers. A lambda with a capture would not compile here.
template <class T, class V>
Tween Blend(T* target, const V& end, float duration, typename BlendBody<T, V>::Get get,
            typename BlendBody<T, V>::Set set, const char* kind) {
    return Start(target, std::make_unique<BlendBody<T, V>>(get, set, end), duration, kind);
}

// Works for any T with a `color` member that converts to and from glm::vec4. Alpha is blended
// along with the other channels.
template <class T>
Tween BlendColor(T* target, const glm::vec4& color, float duration) {
    return Blend<T, glm::vec4>(
        target, color, duration, [](const T& t) { return t.color; },
        [](T& t, const glm::vec4& c) { t.color = c; }, "Color");
}

}  // namespace

// Both ends are world points and the world position is set again each frame, so a parent that
// moves meanwhile does not carry the object off its line.
Tween Move(Transform* transform, const glm::vec3& world, float duration) {
    return Blend<Transform, glm::vec3>(
        transform, world, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, const glm::vec3& p) { t.SetPosition(p); }, "Move");
}

// Blends in the parent's space, so the object keeps following a parent that moves during the
// tween.
Tween LocalMove(Transform* transform, const glm::vec3& local, float duration) {
    return Blend<Transform, glm::vec3>(
        transform, local, duration, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, const glm::vec3& p) { t.SetLocalPosition(p); }, "LocalMove");
}

Tween Jump(Transform* transform, const glm::vec3& endWorld, float jumpPower, int numJumps,
           float duration) {
    return Start(transform, std::make_unique<JumpBody>(endWorld, jumpPower, numJumps), duration,
                 "Jump");
}

Tween Scale(Transform* transform, const glm::vec3& local, float duration) {
    return Blend<Transform, glm::vec3>(
        transform, local, duration, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, const glm::vec3& s) { t.SetLocalScale(s); }, "Scale");
}

// Only the end is uniform; the start is read per axis. From (1, 2, 1) to 2, x and z grow while y
// stays as it is.
Tween Scale(Transform* transform, float uniform, float duration) {
    return Scale(transform, glm::vec3(uniform), duration);
}

Tween Color(Material* material, const glm::vec4& color, float duration) {
    return BlendColor(material, color, duration);
}

Tween Color(Image* image, const glm::vec4& color, float duration) {
    return BlendColor(image, color, duration);
}

Tween Color(SpriteRenderer* renderer, const glm::vec4& color, float duration) {
    return BlendColor(renderer, color, duration);
}

// The body gets the duration as well as the tween. Setting the ease after Start is early enough,
// because the manager first advances a tween in the frame after the one it was made in.
Tween ShakePosition(Transform* transform, float duration, const glm::vec3& strength,
                    int vibrato, float randomness, bool fadeOut) {
    auto body = std::make_unique<ShakeBody>(duration, strength, vibrato, randomness, fadeOut);
    return Start(transform, std::move(body), duration, "ShakePosition").SetEase(Ease::Linear);
}

Tween ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                    float randomness, bool fadeOut) {
    return ShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// Returns 0 without a current engine or a tween manager, so callers need not check for either.
// With `complete`, the tweens jump to their final value and their completion callbacks run inside
// this call; otherwise the values stay where they are and the callbacks are dropped.
int Kill(const Object* target, bool complete) {
    if (!Engine::HasCurrent()) return 0;
    TweenManager* manager = Engine::Current().FindModule<TweenManager>();
    return manager ? manager->Kill(target, complete) : 0;
}

}  // namespace Brisela::Platform::Tweens
