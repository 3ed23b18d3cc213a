/*
 * Runs the actions of a unit's current state. Init gathers the RoleAction components and makes the
 * first change; after that ChangeState exits the old state's actions, enters the new state's and
 * raises the event, while OnFrame updates those that are running. Each action's running flag keeps
 * its entries and exits paired.
 */
#include "game/units/action_fsm.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "game/core/startup.h"

void RoleAction::TryEnterAction() {
    if (running) return;
    running = true;
    EnterActionFunc();
}

void RoleAction::TryExitAction() {
    if (!running) return;
    // The flag falls before the exit step, so a state change made from within that step does not
    // exit this action again.
    running = false;
    ExitActionFunc();
}

void RoleAction::TryUpdateAction() {
    if (running) UpdateActionFunc();
}

void ActionFSM::Init() {
    if (inited) return;
    actions = GetComponents<RoleAction>();
    // ChangeState returns at once until this is set, so it must come before the first change
    // below.
    collected = true;
    for (const Ref<RoleAction>& action : actions) action->Init();
    ChangeState(initState);
    inited = true;
}

// An action may change the state from any of its steps, so every walk reads the state anew for each action.

void ActionFSM::ChangeState(FighterState targetState) {
    if (!collected) return;
    ExitCurrentActions();
    const FighterState old = std::exchange(state, targetState);
    for (const Ref<RoleAction>& action : actions) {
        if (action && action->targetState == state && action->Enabled()) action->TryEnterAction();
    }
    // When an entry changes the state itself, the inner change finishes first. Going from idle to
    // attack, with an attack action that moves on to move at once, raises attack to move and then
    // idle to move.
    current = state;
    OnStateChangeEvent.Raise(old, state);
}

void ActionFSM::ExitCurrentActions() {
    for (const Ref<RoleAction>& action : actions) {
        if (action && action->targetState == state) action->TryExitAction();
    }
}

void ActionFSM::OnFrame() {
    if (!Startup::inited()) return;
    for (const Ref<RoleAction>& action : actions) {
        if (action && action->targetState == state) action->TryUpdateAction();
    }
}

void ActionFSM::OnDestroy() {
    ExitCurrentActions();
}

bool ActionFSM::HasStateAction(FighterState wanted) const {
    return std::ranges::any_of(
        actions, [wanted](const Ref<RoleAction>& action) { return action && action->targetState == wanted; });
}

REFLECT_ENUM(FighterState, idle, move, back, attack, prostrate, died, interacting, canRecruit, none);

REFLECT(RoleAction, Component) {
    FIELDS(targetState);
}

REFLECT(ActionFSM, Component) {
    FIELDS(initState, OnStateChangeEvent);
}
