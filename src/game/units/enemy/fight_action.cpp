/*
 * Runs an enemy's side of a fight. While no skill is being released, each update either attempts
 * an attack, once nextAttackTime has come, or closes in on attackTarget. An attempt may choose the
 * target anew and then asks the skills in turn until one can be released; that skill reports its
 * end through AttackFinish, which starts the next gap. The boss builds on this by enabling a
 * single skill until the damage tallied on its weapon reaches a share of its maximum health, and
 * the others afterwards. Init must come first, since it fills the skill and weight lists that the
 * rest reads.
 */
#include "game/units/enemy/fight_action.h"

#include <limits>

#include "engine/content/enum_name.h"
#include "engine/content/reflect.h"
#include "game/core/game_manager.h"
#include "game/core/world_space.h"
#include "game/rpg/enums.h"
#include "game/units/damagable.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/skills/attack_skills.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"

namespace {

using SelectTargetType = EnemyAction_FightWithSkills::SelectTargetType;

// Paths are requested at this pace, while CloseIn follows the latest one at each update.
constexpr float SeekPeriod = 0.5f;
/// How far from its own body an enemy stops closing in.
constexpr float StandOff = 1;
constexpr float FlagHeight = 3.2f;
/// The height on its target at which the boss's weapon points.
constexpr float AimHeight = 1.2f;

// Relies on the four rules being numbered 0 to 3 without a hole. The value none is 999 and so
// fails the upper bound.
bool IsRule(SelectTargetType rule) {
    return rule >= SelectTargetType::nearest && rule <= SelectTargetType::hatedLast;
}

} // namespace

void EnemyAction_FightWithSkills::Init() {
    EnemyAction::Init();
    skills = GetComponents<EnemySkill>();
    // Runs parallel to skills, so that an index drawn from the weights is also the index of a
    // skill. The weights are read once, here; a skill disabled later keeps its entry.
    weights = Utility::GetListElements(skills, [](auto skill) { return static_cast<float>(skill->weight); });
    targetFlagGo = Instantiate(Registry().Get("targetFlagGo"));
    targetFlagGo->SetActive(false);
}

void EnemyAction_FightWithSkills::OnDestroy() {
    Destroy(targetFlagGo);
}

void EnemyAction_FightWithSkills::EnterActionFunc() {
    seeking = CallRepeating(SeekPeriod, SeekPeriod, [this] { Seek(); });
    const Ref<AimTarget> marker = AimTarget::It();
    if (!marker) return;
    for (const Ref<EnemyBeAttackPos>& point : enemy->AvaliableTargets) {
        // Leaving the fight does not take the points out again, so without this test a second
        // fight would list them twice.
        if (!marker->AvaliableTarget.Contains(point)) marker->AvaliableTarget.push_back(point);
    }
}

void EnemyAction_FightWithSkills::ExitActionFunc() {
    seeking.Stop();
    // currentSkill is not cleared when a skill finishes, so this may stop one that has already
    // ended. A skill's ForceStop has to cope with that.
    if (currentSkill) currentSkill->ForceStop();
    if (targetFlagGo) targetFlagGo->SetActive(false);
}

void EnemyAction_FightWithSkills::UpdateActionFunc() {
    // During a release the skill alone moves the enemy; only the flag is still updated.
    if (!attacking) {
        if (Time::Game() >= nextAttackTime) {
            AttemptAttack();
        } else if (attackTarget) {
            CloseIn();
        }
    }
    PlaceFlag();
}

void EnemyAction_FightWithSkills::Seek() {
    if (attackTarget) enemy->SeekPath(attackTarget->Position());
}

void EnemyAction_FightWithSkills::CloseIn() {
    const Vec3 toTarget = Flat(attackTarget->Position() - Position());
    // The target's place at the enemy's own height, so that a difference in height does not count.
    // With a bodySize of 0.5 the enemy stops 1.5 m away on the ground, even from a target standing
    // 3 m higher.
    const Vec3 goal = Position() + toTarget;
    if (IsWithinReach(goal, Position(), enemy->bodySize + StandOff)) {
        // Speed 0 keeps the enemy in place while it is still given the direction of the target.
        enemy->Move(toTarget, 0, true, false);
    } else {
        enemy->Move(Normalize(enemy->PathStep(goal)), gapLocomotionSpeed, true, true);
    }
}

// Runs after the attempt within the same update, so the flag is at once over a target that has
// just been chosen.
void EnemyAction_FightWithSkills::PlaceFlag() {
    if (!targetFlagGo) return;
    targetFlagGo->SetActive(static_cast<bool>(attackTarget));
    if (attackTarget) targetFlagGo->SetPosition(attackTarget->Position() + Axis::Up * FlagHeight);
}

// Choosing the target

void EnemyAction_FightWithSkills::AttemptAttack() {
    // Dropping a dead target forces a new choice below, even with a changeAttackRate of 0.
    if (attackTarget && attackTarget->FighterState() == FighterState::died) attackTarget = {};
    const bool fickle = Random::Value() < changeAttackRate;
    if (!attackTarget || fickle) ChooseTarget();

    if (attackTarget) {
        WantToAttack(attackTarget);
    } else if (enemy->HasAction(FighterState::back)) {
        Log::Error("敌人在战斗状态下找不到攻击目标  back");
        enemy->SetFighterState(FighterState::back);
    }
}

void EnemyAction_FightWithSkills::ChooseTarget() {
    const Roles candidates = Candidates();
    // The previous target stays. A living one that has left the territory is therefore still
    // attacked when nobody else qualifies.
    if (candidates.empty()) return;
    // A wrong rule is reported but does not stop the choice: Filter then returns all candidates,
    // and PickOne takes one of them.
    if (!IsRule(FirstSelectTargetType)) {
        Log::Error(Name() + " 的攻击目标选定类型不可以为 " + EnumName(FirstSelectTargetType));
    }
    attackTarget = PickOne(Filter(candidates, FirstSelectTargetType));
}

auto EnemyAction_FightWithSkills::Candidates() const -> Roles {
    const Ref<Hero> hero = Hero::Instance();
    if (!hero) return {};
    Roles roles = hero->team->GetAttackableTargets(enemy->isBoss);
    roles.push_back(hero);
    // Removes empty references as well as roles outside the territory, so that Filter and PickOne
    // may use each entry without a test.
    std::erase_if(roles,
                  [this](const auto& role) { return !role || !enemy->IsInTerritory(role->Position()); });
    return roles;
}

// The list must not be empty, because random indexes into it and PickOne takes the front of the
// result. ChooseTarget returns early on an empty list, and the squad in OverrideSelectTargetFunc
// starts with the hero. The hate rules may leave several roles, and leave all of them when the
// helper gives no list.
auto EnemyAction_FightWithSkills::Filter(const Roles& roles, SelectTargetType rule) const -> Roles {
    switch (rule) {
        case SelectTargetType::nearest: return {Utility::GetClosest(roles, Position())};
        case SelectTargetType::random: return {roles[Random::Range(0, roles.Count())]};
        case SelectTargetType::hatedFirst: return Utility::GetMaxHateList(roles).value_or(roles);
        case SelectTargetType::hatedLast: return Utility::GetMinHateList(roles).value_or(roles);
        default: return roles;
    }
}

// The second rule counts only if it is nearest or random, as those narrow the list to one role. If
// three roles remain and it is nearest, the closest of them wins; if it is hatedLast, the first in
// the list does.
Ref<FightRole> EnemyAction_FightWithSkills::PickOne(const Roles& roles) const {
    const bool ruleDecides = SecondSelectTargetType == SelectTargetType::nearest ||
                             SecondSelectTargetType == SelectTargetType::random;
    return roles.Count() > 1 && ruleDecides ? Filter(roles, SecondSelectTargetType).front() : roles.front();
}

// Reads currentSkill, so WantToAttack sets that first. Unlike Candidates, it does not ask whether
// a role is within the territory.
void EnemyAction_FightWithSkills::OverrideSelectTargetFunc() {
    const SelectTargetType rule = currentSkill->OverrideSelectTargetType;
    const Ref<Hero> hero = Hero::Instance();
    if (rule == SelectTargetType::none || !hero) return;

    Roles squad{hero};
    for (const Ref<Solider>& soldier : hero->team->roles) {
        if (soldier) squad.push_back(soldier);
    }
    const Roles chosen = Filter(squad, rule);
    // A target that the skill's rule also allows is kept, so that it does not change without need.
    if (!chosen.Contains(attackTarget)) attackTarget = PickOne(chosen);
}

// Choosing the skill

void EnemyAction_FightWithSkills::WantToAttack(Ref<FightRole> target) {
    // The weight decides which skill is asked first, not which are asked. With three skills and a
    // draw of 2 the order is 2, 0, 1.
    const int first = Utility::RandomIndex(weights);
    // Set before the search, so that an attempt at which no skill can be released also waits a
    // full gap instead of being repeated at the next update.
    nextAttackTime = Time::Game() + gap;

    for (int i = 0; i < skills.Count(); ++i) {
        const Ref<EnemySkill> skill = skills[(first + i) % skills.Count()];
        if (!skill || !skill->Enabled()) continue;
        // It may have been enabled earlier in this very step.
        skill->EnsureStarted();
        // attackTarget is passed by reference, and the skill may put another role there. The
        // target parameter is a separate reference, so the next skill is still asked about the
        // original one.
        if (!skill->CanRelease(this, target, attackTarget)) continue;

        // Both are set before the release starts. Set afterwards, attacking would undo an
        // AttackFinish that came during the call, and the enemy would stay locked.
        attacking = true;
        currentSkill = skill;
        OverrideSelectTargetFunc();
        skill->StartRelease(this, attackTarget, Action(this, &EnemyAction_FightWithSkills::AttackFinish));
        return;
    }
}

void EnemyAction_FightWithSkills::AttackFinish() {
    attacking = false;
    // The gap counts from the end of the skill. With a gap of 1, a skill released at 10 and
    // finished at 14 allows the next attempt at 15, not at 11.
    nextAttackTime = Time::Game() + gap;
}

// The boss with a weapon

void EnemyAction_TRexFightAI::Init() {
    // Has to come first, as it fills the list that the loop goes through.
    EnemyAction_FightWithSkills::Init();
    for (const Ref<EnemySkill>& skill : skills) {
        if (skill != weaponAttack) skill->SetEnabled(false);
    }
    weaponDamagable->OnHited.Add(this, &EnemyAction_TRexFightAI::OnWeaponHit);
    initHeadRotate = head->Rotation();
}

void EnemyAction_TRexFightAI::EnterActionFunc() {
    EnemyAction_FightWithSkills::EnterActionFunc();
    patrolLight->SetActive(false);
    aimLight->SetActive(true);
}

void EnemyAction_TRexFightAI::ExitActionFunc() {
    EnemyAction_FightWithSkills::ExitActionFunc();
    aimLight->SetActive(false);
}

void EnemyAction_TRexFightAI::OnAfterAnimation() {
    if (!Running() || weaponIsBreak || !aimLight->ActiveSelf()) return;
    Vec3 beam = aimLight->LocalScale();
    // Without a target the beam shrinks to nothing, while the light itself stays active.
    beam.z = 0;
    if (attackTarget) {
        const Vec3 point = attackTarget->Position() + Axis::Up * AimHeight;
        head->LookAt(point);
        // The beam is 2 m long at scale 1, hence the half, and the division cancels the head's own
        // scale. For a point 12 m away and a head scaled by 2 this gives 3, and 3 times 2 times 2
        // m is 12 m again.
        beam.z = Distance(head->Position(), point) / head->WorldScale().z * 0.5f;
    }
    aimLight->SetLocalScale(beam);
}

void EnemyAction_TRexFightAI::OnWeaponHit(int damage) {
    // The hero's hits at a saved level near the top are as large as an int holds, and the tally stops there.
    constexpr int Most = std::numeric_limits<int>::max();
    // The sign is dropped, so -30 adds 30. The lowest int has no positive counterpart, and
    // std::abs would overflow on it, so it counts as Most.
    currentAttackDamage = SaturatingAdd(currentAttackDamage, damage < -Most ? Most : std::abs(damage));
    // Worked out at each hit, so a change of maximum health counts at once. With 1000 health and a
    // share of 0.2 the weapon takes 200: a hit of 150 leaves it whole, and another of 60 breaks
    // it.
    const int toughness = ToInt(enemy->Total(AttributeType::MaxHp) * attackDamageChance_ToBreakWeapon);
    // The flag keeps later hits from breaking the weapon again, which would remove a further
    // attack point each time.
    if (weaponIsBreak || currentAttackDamage < toughness) return;
    weaponIsBreak = true;
    // Set before the weapon breaks, so that an AttackFinish caused by the forced stop already uses
    // the new gap.
    gap = notWeaponGap;
    BreakWeaponFunc();
}

void EnemyAction_TRexFightAI::BreakWeaponFunc() {
    Instantiate(Registry().Get("LightningExplosionPink"))->SetPosition(head->Parent()->Position());
    weaponDamagable->SetEnabled(false);
    weaponGameobject->SetActive(false);
    // The reverse of the choice in Init. The weights stay as they are: if the draw falls on the
    // disabled weapon attack, WantToAttack moves on to the next skill.
    for (const Ref<EnemySkill>& skill : skills) skill->SetEnabled(skill != weaponAttack);

    if (const Ref<AimTarget> marker = AimTarget::It()) {
        // The last point in the enemy's list is taken to be the weapon's. It has to leave the
        // marker before pop_back drops it, and the list must not be empty.
        marker->AvaliableTarget.Remove(enemy->AvaliableTargets.back());
    }
    enemy->AvaliableTargets.pop_back();

    if (!attacking) return;
    // Frees the brain here, whether or not the forced stop reports an end.
    attacking = false;
    currentSkill->ForceStop();
}

REFLECT_ENUM(EnemyAction_FightWithSkills::SelectTargetType, nearest, random, hatedFirst, hatedLast, none);

REFLECT(EnemyAction_FightWithSkills::SkillData) {
    FIELDS(animAttackID, needEnargy, triggerWeight, openDamagable, script);
}

REFLECT(EnemyAction_FightWithSkills, EnemyAction) {
    FIELDS(changeAttackRate, FirstSelectTargetType, SecondSelectTargetType, gap, gapLocomotionSpeed);
}

REFLECT(EnemyAction_TRexFightAI, EnemyAction_FightWithSkills) {
    FIELDS(notWeaponGap, weaponDamagable, attackDamageChance_ToBreakWeapon, weaponAttack, weaponGameobject,
           head, patrolLight, aimLight);
}
