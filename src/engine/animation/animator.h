#pragma once

#include <memory>

#include "engine/animation/parameter_name.h"
#include "engine/animation/state_behaviour.h"
#include "engine/base/shared.h"
#include "engine/scene/component.h"

namespace engine {

class StateMachine;
class Skeleton;

/// Plays a controller on the objects below its own, which are its bones. It keeps its states and parameters
/// while it is inactive. docs/content/animation.md describes controllers.
///
/// A parameter that the controller lacks, or has as another kind, cannot be set and reads as zero. The same
/// goes for a layer.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    /// A trigger stays set until a transition takes it.
    void SetTrigger(ParameterName name);
    void SetBool(ParameterName name, bool value);
    void SetInteger(ParameterName name, int value);
    void SetFloat(ParameterName name, float value);
    /// Goes toward the value. Called every frame, it covers about two thirds of the way in `dampTime`.
    void SetFloat(ParameterName name, float value, float dampTime, float deltaTime);

    bool IsTriggerSet(ParameterName name) const;
    bool GetBool(ParameterName name) const;
    int GetInteger(ParameterName name) const;
    float GetFloat(ParameterName name) const;

    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    bool IsInTransition(int layer) const;
    /// During a transition, the state that is being left.
    StateInfo CurrentState(int layer = 0) const;
    /// No state unless the layer is in a transition.
    StateInfo NextState(int layer = 0) const;

    /// This animator's own behaviours of that class, from all states.
    template <class T>
    List<Shared<T>> GetBehaviours() const {
        List<Shared<T>> found;
        for (const Shared<StateBehaviour>& behaviour : Behaviours()) {
            if (Shared<T> match = behaviour.As<T>()) found.push_back(std::move(match));
        }
        return found;
    }

    /// The root motion of this frame: a move in world space and a turn about the object's own up. Components
    /// of the same object that override OnRootMotion are called every frame to apply it; without any, it
    /// moves the object directly.
    Vec3 DeltaPosition() const;
    Quat DeltaRotation() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Scales the time of all states and fades.
    float speed = 1;

private:
    friend struct Reflection<Animator>;
    friend void StepAnimation();

    void Step(float deltaTime);
    void HandOverRootMotion();
    /// Made on first use.
    StateMachine& Machine() const;
    const List<Shared<StateBehaviour>>& Behaviours() const;

    Ref<AnimatorController> controller;
    mutable std::unique_ptr<StateMachine> machine;
    std::unique_ptr<Skeleton> skeleton;
};

/// The frame's animation step, on game time: every running animator, then the solvers.
void StepAnimation();

} // namespace engine
