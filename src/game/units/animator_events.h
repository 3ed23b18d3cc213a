#pragma once

// Units take their timing from their animations: a sender on an animator state reports the state's entry, a
// timed point and its exit to the unit's receiver, whose filters are wired to the unit.

#include "engine/animation/animator.h"
#include "game/prelude.h"
#include "game/units/anim_event_type.h"

/// One timed point of a state.
struct AnimationTimeAction {
    /// As a fraction of the clip.
    float ActionTime = 0.1f;
    /// Reported already during this stay in the state.
    bool ActionComplete = false;
    AnimEventType eventType{};
    int arg = 0;
};

using AnimationTimeEvent = WiredEvent<AnimEventType, int>;
using AnimatorStateInfo_Event = WiredEvent<StateInfo>;

/// The events for a set of event types.
struct OnState_Event_Filter {
    bool IsSelectType(AnimEventType type) const;

    /// Bit (type mod 32) selects a type.
    int eventTypes = 0;
    ::AnimationTimeEvent OnStateEnter_Event;
    ::AnimationTimeEvent OnStateExit_Event;
    ::AnimationTimeEvent AnimationTimeEvent;
};

/// Passes the reports of its animator's senders to the filters that select them.
class AnimatorEvent_Receiver final : public Component {
public:
    /// Links every sender of the object's animator to this receiver.
    void Init();

    void OnSLStateEnter(Animator&, const StateInfo&, int layer, const AnimationTimeAction& action);
    void OnSLStateExit(Animator&, const StateInfo&, int layer, const AnimationTimeAction& action);
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int layer, const AnimationTimeAction&) {}
    void OnAnimationTimeEventAction(const StateInfo&, const AnimationTimeAction& action);

    List<OnState_Event_Filter> onState_Event_Filters;
    Ref<Animator> animator;

private:
    void Relay(AnimationTimeEvent OnState_Event_Filter::* event, const AnimationTimeAction& action) const;
};

/// Closes the plain callbacks, so that subclasses see only the finer ones of SceneLinkedSMB.
class SealedSMB : public StateBehaviour {
public:
    using StateBehaviour::OnStateEnter;
    using StateBehaviour::OnStateExit;
    using StateBehaviour::OnStateUpdate;

    void OnStateEnter(Animator&, const StateInfo&, int) final {}
    void OnStateUpdate(Animator&, const StateInfo&, int) final {}
    void OnStateExit(Animator&, const StateInfo&, int) final {}
};

/// A state behaviour that knows a component of its scene, and tells the phases of a stay in its state apart.
/// Each callback comes in two forms: first without the controller, then with it.
template <class T>
class SceneLinkedSMB : public SealedSMB {
public:
    using Controller = AnimatorController;

    /// Links all of the animator's behaviours of this kind to the component.
    static void Initialise(Animator& animator, Ref<T> component) {
        for (const Shared<SceneLinkedSMB>& behaviour : animator.GetBehaviours<SceneLinkedSMB>()) {
            behaviour->InternalInitialise(animator, component);
        }
    }

    using SealedSMB::OnStateEnter;
    using SealedSMB::OnStateExit;
    using SealedSMB::OnStateUpdate;

    void OnStateEnter(Animator& animator, const StateInfo& state, int layer,
                      const Controller& controller) final {
        m_FirstFrameHappened = false;
        OnSLStateEnter(animator, state, layer);
        OnSLStateEnter(animator, state, layer, controller);
    }

    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer,
                       const Controller& controller) final {
        if (!animator.Node().ActiveSelf()) return;
        const bool inTransition = animator.IsInTransition(layer);

        if (inTransition && animator.NextState(layer).id == state.id) {
            OnSLTransitionToStateUpdate(animator, state, layer);
            OnSLTransitionToStateUpdate(animator, state, layer, controller);
        }
        if (!inTransition && m_FirstFrameHappened) {
            OnSLStateNoTransitionUpdate(animator, state, layer);
            OnSLStateNoTransitionUpdate(animator, state, layer, controller);
        }
        if (inTransition && !m_LastFrameHappened && m_FirstFrameHappened) {
            m_LastFrameHappened = true;
            OnSLStatePreExit(animator, state, layer);
            OnSLStatePreExit(animator, state, layer, controller);
        }
        if (!inTransition && !m_FirstFrameHappened) {
            m_FirstFrameHappened = true;
            OnSLStatePostEnter(animator, state, layer);
            OnSLStatePostEnter(animator, state, layer, controller);
        }
        if (inTransition && animator.CurrentState(layer).id == state.id) {
            OnSLTransitionFromStateUpdate(animator, state, layer);
            OnSLTransitionFromStateUpdate(animator, state, layer, controller);
        }
    }

    void OnStateExit(Animator& animator, const StateInfo& state, int layer,
                     const Controller& controller) final {
        m_LastFrameHappened = false;
        OnSLStateExit(animator, state, layer);
        OnSLStateExit(animator, state, layer, controller);
    }

protected:
    virtual void OnStart(Animator&) {}

    virtual void OnSLStateEnter(Animator&, const StateInfo&, int) {}
    /// While the state fades in.
    virtual void OnSLTransitionToStateUpdate(Animator&, const StateInfo&, int) {}
    /// The first update after that.
    virtual void OnSLStatePostEnter(Animator&, const StateInfo&, int) {}
    /// The later updates outside any transition.
    virtual void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {}
    /// The first update of the fade out.
    virtual void OnSLStatePreExit(Animator&, const StateInfo&, int) {}
    /// While the state fades out.
    virtual void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&, int) {}
    virtual void OnSLStateExit(Animator&, const StateInfo&, int) {}

    virtual void OnSLStateEnter(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLTransitionToStateUpdate(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStatePostEnter(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStatePreExit(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStateExit(Animator&, const StateInfo&, int, const Controller&) {}

    Ref<T> linked;

private:
    void InternalInitialise(Animator& animator, Ref<T> component) {
        linked = component;
        OnStart(animator);
    }

    bool m_FirstFrameHappened = false;
    bool m_LastFrameHappened = false;
};

/// Reports a state's entry, timed points and exit. A point fires at most once in a stay, and never during a
/// transition.
class AnimatorEvent_Sender final : public SceneLinkedSMB<AnimatorEvent_Receiver> {
public:
    List<AnimationTimeAction> animationTimeEvents;

protected:
    using SceneLinkedSMB::OnSLStateEnter;
    using SceneLinkedSMB::OnSLStateExit;
    using SceneLinkedSMB::OnSLStateNoTransitionUpdate;

    void OnSLStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo& state, int, const Controller&) override;
    void OnSLStateExit(Animator& animator, const StateInfo& state, int layer) override;
};
