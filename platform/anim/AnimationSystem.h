// The engine's animation step, and the messages about shared clips that go out once per engine.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Brisela::Platform {

class AnimationClip;
class Animator;
class GameObject;
class LookAtConstraint;

// Runs every enabled Animator, then every enabled LookAtConstraint, once a frame in
// FramePhase::Animation (after Update, routines and tweens, before LateUpdate), in game time.
class AnimationSystem final : public EngineModule {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Membership follows OnEnable / OnDisable; order of joining is order of running.
    void Add(Animator& animator);
    void Remove(const Animator& animator);
    void Add(LookAtConstraint& constraint);
    void Remove(const LookAtConstraint& constraint);

    // Logs the clip's problems, the first time any animator of this engine plays it.
    void ReportClipProblems(const AnimationClip& clip, const GameObject& user);
    // Warns that no component of `object` lists `function`, once per clip and function.
    void ReportMissingMethod(const AnimationClip& clip, const std::string& function,
                             const GameObject& object);

    // The current engine's system if one was made: for leaving without making one.
    static AnimationSystem* Find();

private:
    void Tick();

    Engine& _engine;
    int _systemId = 0;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<LookAtConstraint>> _constraints;
    std::set<std::string> _reported;
};

}  // namespace Brisela::Platform
