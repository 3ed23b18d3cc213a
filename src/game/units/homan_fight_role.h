#pragma once

#include "game/units/fight_role.h"

/// The hero or a soldier. A person draws their weapon while the aim marker has a target, and puts it away
/// afterwards.
class HomanFightRole : public FightRole {
public:
    /// Shows the weapon in the hand, or on the back.
    virtual void ArmWeapon(bool flag);

    void OnCreate() override;
    void OnFrame() override;

    /// An attack animation is under way.
    bool attacking = false;
    /// The weapon is drawn.
    bool fightStand = false;
    /// The weapon is being drawn or put away.
    bool changeEquiping = false;
    Ref<SceneObject> Disarmed_Weapon;
    Ref<SceneObject> Armed_Weapon;

private:
    void OnWeaponChangesHands(AnimEventType eventType, int arg);
    void OnWeaponChangeOver(AnimEventType eventType, int arg);
    void UpdateStance();
};
