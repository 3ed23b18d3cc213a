/*
 * Carries moments of an animation to the events wired to a unit. A sender walks its timed points
 * on entry, during the settled part of the state and on exit, and hands each to the linked
 * receiver, which raises the matching event of the filters that select its type. The receiver's
 * Init makes that link, so it must run before the sender's callbacks.
 */
#include "game/units/animator_events.h"

#include "engine/content/reflect.h"

bool OnState_Event_Filter::IsSelectType(AnimEventType type) const {
    // The remainder keeps the shift inside the 32 bits of the mask. Attack is 1 and wake is 4, so
    // a mask of 2 + 16 = 18 selects both.
    return (static_cast<unsigned>(eventTypes) >> (static_cast<unsigned>(type) % 32) & 1) != 0;
}

void AnimatorEvent_Receiver::Init() {
    animator = GetComponent<Animator>();
    if (animator) AnimatorEvent_Sender::Initialise(*animator, this);
}

void AnimatorEvent_Receiver::OnSLStateEnter(Animator&, const StateInfo&, int,
                                            const AnimationTimeAction& action) {
    Relay(&OnState_Event_Filter::OnStateEnter_Event, action);
}

void AnimatorEvent_Receiver::OnSLStateExit(Animator&, const StateInfo&, int,
                                           const AnimationTimeAction& action) {
    Relay(&OnState_Event_Filter::OnStateExit_Event, action);
}

void AnimatorEvent_Receiver::OnAnimationTimeEventAction(const StateInfo&, const AnimationTimeAction& action) {
    Relay(&OnState_Event_Filter::AnimationTimeEvent, action);
}

// The member pointer names which of a filter's three events to raise, so entry, exit and timed
// points share one walk. The walk does not stop at a match: several filters can answer one report.
void AnimatorEvent_Receiver::Relay(AnimationTimeEvent OnState_Event_Filter::* event,
                                   const AnimationTimeAction& action) const {
    for (const OnState_Event_Filter& filter : onState_Event_Filters) {
        if (filter.IsSelectType(action.eventType)) (filter.*event).Raise(action.eventType, action.arg);
    }
}

void AnimatorEvent_Sender::OnSLStateEnter(Animator& animator, const StateInfo& state, int layer) {
    for (AnimationTimeAction& action : animationTimeEvents) {
        action.ActionComplete = false;
        linked->OnSLStateEnter(animator, state, layer, action);
    }
}

void AnimatorEvent_Sender::OnSLStateNoTransitionUpdate(Animator&, const StateInfo& state, int,
                                                       const Controller&) {
    // The whole part counts for nothing here: 2.25 becomes 0.25.
    const float played = std::fmod(state.normalizedTime, 1.f);
    for (AnimationTimeAction& action : animationTimeEvents) {
        // A point at 0.1 is reported by the first update at or past it, such as one at 0.25. The
        // flag then holds it back for the rest of the stay, even when the clip loops.
        if (action.ActionComplete || played < action.ActionTime) continue;
        action.ActionComplete = true;
        linked->OnAnimationTimeEventAction(state, action);
    }
}

void AnimatorEvent_Sender::OnSLStateExit(Animator& animator, const StateInfo& state, int layer) {
    for (const AnimationTimeAction& action : animationTimeEvents) {
        linked->OnSLStateExit(animator, state, layer, action);
    }
    // A second walk, so that the flags are cleared only after the receiver has been told of the
    // exit for each point.
    for (AnimationTimeAction& action : animationTimeEvents) action.ActionComplete = false;
}

REFLECT_ENUM(AnimEventType, attack, interact, wake, changeWeapon, custom);

REFLECT(AnimationTimeAction) {
    FIELDS(ActionTime, eventType, arg);
}

REFLECT(OnState_Event_Filter) {
    FIELDS(eventTypes, OnStateEnter_Event, OnStateExit_Event, AnimationTimeEvent);
}

REFLECT(AnimatorEvent_Receiver, Component) {
    FIELDS(onState_Event_Filters);
}

REFLECT(AnimatorEvent_Sender, StateBehaviour) {
    FIELDS(animationTimeEvents);
}
