/*
 * Draws and stows a person's weapon in step with the aim marker. UpdateStance sets an animator
 * trigger, and the animation reports back through two events: a timed one that swaps the weapon
 * shown, and its completion, which records the new stance in fightStand. changeEquiping spans the
 * whole exchange and holds back further triggers.
 */
#include "game/units/homan_fight_role.h"

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "game/core/utility.h"
#include "game/units/hero/aim_target.h"

namespace {

// The arguments of a changeWeapon event.
constexpr int Drawing = 1;
constexpr int Stowing = 2;

} // namespace

void HomanFightRole::OnCreate() {
    FightRole::OnCreate();
    ArmWeapon(false);
    AnimationCompleteAct.Add(this, &HomanFightRole::OnWeaponChangeOver);
    AnimationTimeActionAct.Add(this, &HomanFightRole::OnWeaponChangesHands);
}

void HomanFightRole::ArmWeapon(bool flag) {
    Armed_Weapon->SetActive(flag);
    Disarmed_Weapon->SetActive(!flag);
    if (animator) animator->SetBool("isFighting", flag);
}

void HomanFightRole::OnWeaponChangesHands(AnimEventType eventType, int arg) {
    if (eventType != AnimEventType::changeWeapon) return;
    if (arg == Drawing || arg == Stowing) ArmWeapon(arg == Drawing);
}

void HomanFightRole::OnWeaponChangeOver(AnimEventType eventType, int arg) {
    if (eventType != AnimEventType::changeWeapon) return;
    if (arg == Drawing || arg == Stowing) fightStand = arg == Drawing;
    // Cleared whatever the argument is, or UpdateStance would stay blocked.
    changeEquiping = false;
}

void HomanFightRole::OnFrame() {
    FightRole::OnFrame();
    if (FighterState() == FighterState::move || FighterState() == FighterState::attack) UpdateStance();
}

void HomanFightRole::UpdateStance() {
    const Ref<AimTarget> marker = AimTarget::It();
    if (!marker) Utility::BugLog("HomanFightRole.Update() AimTarget.It=null");
    if (changeEquiping || !animator) return;

    if (marker->target() && !fightStand) {
        animator->SetTrigger("equip");
        // Set at once, so that the trigger is not set again in each frame until the animation is
        // over.
        changeEquiping = true;
    } else if (!marker->target() && fightStand && !attacking) {
        animator->SetTrigger("no_equip");
        changeEquiping = true;
    }
}

REFLECT(HomanFightRole, FightRole) {
    FIELDS(Disarmed_Weapon, Armed_Weapon);
}
