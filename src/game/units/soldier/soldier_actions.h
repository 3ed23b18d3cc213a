#pragma once

#include "game/units/action_fsm.h"
#include "game/units/anim_event_type.h"

class InteractiveItem;
class Solider;

/// What a soldier does in one of its states.
class SoldierAction : public RoleAction {
public:
    enum class SildierFightingState { prepare, attacking, retreat, moveToAttack };

    void Init() override;

    Ref<Solider> soldier;

protected:
    /// Measured on the ground, and false for a point on another level.
    bool IsWithin(float distance, Vec3 point) const;
    bool IsAtTarget() const;
    /// Inside the circle in which the squad works.
    bool IsWithSquad() const;

    /// Makes the soldier's place in the formation its target.
    void HeadForFormation() const;
    void StandStill() const;
    /// One frame's walk along the path to the soldier's target.
    void WalkToTarget(float speed) const;
};

/// Keeps the soldier in its place in the formation.
class SoldierAct_Move final : public SoldierAction {
public:
    void EnterActionFunc() override {}
    void ExitActionFunc() override {}
    void UpdateActionFunc() override;
};

/// Walks up to a gatherable and works at it until it is used up or the squad moves on.
class SoldierAct_Interact final : public SoldierAction {
public:
    /// Faces the item and starts one stroke.
    void Interact(Ref<InteractiveItem> item);

    void Init() override;
    void EnterActionFunc() override;
    void ExitActionFunc() override;
    void UpdateActionFunc() override;

    /// The tool for everything but food.
    Ref<SceneObject> Axe;
    float moveSpeed = 9.5f;
    /// The soldier has arrived and is at work.
    bool interacting = false;
    /// Seconds without progress on the way.
    float timer = 0;
    Vec3 lastPosition;
    /// The squad sets it before it switches the soldier to `interacting`.
    Ref<InteractiveItem> interactiveItem;

private:
    Vec3 StandPoint() const;
    bool IsStuck();
    bool ItemHasCharges() const;
    void OnStrokeLands(AnimEventType eventType, int arg);
    void OnStrokeEnds(AnimEventType eventType, int arg);
};
