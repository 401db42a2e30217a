// Running the animators and look-at constraints of one engine, and the once-only clip messages.
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/LookAtConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Brisela::Platform {

namespace {
template <class T>
void Join(std::vector<Ref<T>>& members, T& member) {
    // One entry per member: a second Add neither makes it run twice in a frame nor changes its
    // place in the running order.
    for (const Ref<T>& m : members)
        if (m.get() == &member) return;
    members.emplace_back(&member);
}

template <class T>
void Leave(std::vector<Ref<T>>& members, const T& member) {
    // Handles of destroyed members read null: they go too.
    std::erase_if(members, [&](const Ref<T>& m) { return !m || m.get() == &member; });
}
}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {
    _systemId = _engine.AddSystem(FramePhase::Animation, [this] { Tick(); });
}

// The registered step captures `this`, so it has to be taken off the engine before this object
// goes.
AnimationSystem::~AnimationSystem() { _engine.RemoveSystem(_systemId); }

void AnimationSystem::Add(Animator& animator) { Join(_animators, animator); }
void AnimationSystem::Remove(const Animator& animator) { Leave(_animators, animator); }
void AnimationSystem::Add(LookAtConstraint& constraint) { Join(_constraints, constraint); }
void AnimationSystem::Remove(const LookAtConstraint& constraint) {
    Leave(_constraints, constraint);
}

AnimationSystem* AnimationSystem::Find() {
    // Leaving must not create a system that was never needed, nor outlive the engine.
    return Engine::HasCurrent() ? Engine::Current().FindModule<AnimationSystem>() : nullptr;
}

void AnimationSystem::Tick() {
    const float delta = _engine.clock().deltaTime;
    // Handlers of events may add or remove members: the walk is over copies.
    std::vector<Ref<Animator>> animators = _animators;
    // Each handle is tested at its turn, because an event handler of an earlier animator may have
    // destroyed or disabled a later one. An animator added during the walk is not in the copy and
    // first runs next frame.
    for (const Ref<Animator>& a : animators)
        if (a && a->isActiveAndEnabled()) a->Tick(delta);
    // Copied only after the animators have run, so a constraint enabled by an event handler is
    // applied in this same frame.
    std::vector<Ref<LookAtConstraint>> constraints = _constraints;
    for (const Ref<LookAtConstraint>& c : constraints)
        if (c && c->isActiveAndEnabled()) c->Apply();
}

void AnimationSystem::ReportClipProblems(const AnimationClip& clip, const GameObject& user) {
    // insert().second is false for a key already present. The key uses the instance id, such as
    // "clip 7", so two clips with the same name are reported separately. The clip is marked even
    // if it has no problems, so faults that arise later are not logged.
    if (!_reported.insert("clip " + std::to_string(clip.GetInstanceID())).second) return;
    for (const std::string& problem : clip.Problems())
        LogError(clip.Describe() + ": " + problem, &user);
}

void AnimationSystem::ReportMissingMethod(const AnimationClip& clip, const std::string& function,
                                          const GameObject& object) {
    // The object is left out of the key: with "method 7 HitTarget" stored, a second object playing
    // that clip without the method logs nothing.
    std::string key = "method " + std::to_string(clip.GetInstanceID()) + " " + function;
    if (!_reported.insert(key).second) return;
    LogWarning("animation event \"" + function + "\" of " + clip.Describe() +
                   " reaches nothing: no component on \"" + object.name() +
                   "\" lists a method \"" + function + "\"",
               &object);
}

}  // namespace Brisela::Platform
