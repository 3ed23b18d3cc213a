#pragma once

#include "game/prelude.h"

enum class FighterState {
    idle = 0,
    move = 1,
    /// An enemy on its way home.
    back = 2,
    attack = 3,
    /// Knocked back or staggered.
    prostrate = 4,
    /// Only a forced change leaves it.
    died = 5,
    /// A soldier who gathers.
    interacting = 6,
    /// A soldier who waits to be recruited.
    canRecruit = 7,
    /// Before the state machine has begun.
    none = 31,
};

/// What a unit does in one of its states.
class RoleAction : public Component {
public:
    FighterState State() const { return targetState; }
    bool Running() const { return running; }

    // Each does nothing when the action is not in the condition for it.
    void TryEnterAction();
    void TryExitAction();
    void TryUpdateAction();

    virtual void EnterActionFunc() = 0;
    /// Also runs while the unit is being destroyed.
    virtual void ExitActionFunc() = 0;
    virtual void UpdateActionFunc() = 0;
    /// Runs, like the first entry, before the unit has its attributes.
    virtual void Init() {}

    FighterState targetState = FighterState::idle;

private:
    bool running = false;
};

/// Enters, updates and exits the actions on its object as the unit's state changes.
/// Change the state through FightRole::SetFighterState.
class ActionFSM final : public Component {
public:
    void Init();
    /// Changing to the current state restarts its actions. A disabled action is not entered.
    void ChangeState(FighterState targetState);
    bool HasStateAction(FighterState wanted) const;
    FighterState currentState() const { return state; }

    void OnFrame() override;
    void OnDestroy() override;

    FighterState initState = FighterState::idle;
    /// The state that the last finished change led to.
    FighterState current = FighterState::none;
    /// With the old state and the new.
    WiredEvent<FighterState, FighterState> OnStateChangeEvent;
    List<Ref<RoleAction>> actions;
    bool inited = false;

private:
    void ExitCurrentActions();

    FighterState state = FighterState::none;
    bool collected = false;
};
