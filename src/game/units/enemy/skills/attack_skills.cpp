/*
 * Implements the enemy's skills: an attack on chosen sectors, a repeated one, a charge, a grab and
 * a roar. CanRelease answers whether a skill may start and writes the role it should be aimed at;
 * StartRelease then runs it and takes the action that reports its end. The charge runs first and
 * enters the plain attack's release only on arrival, and the grab adds its hold at that same
 * point. Warnings, repetitions and runs are routines of the skill, so ForceStop ends them, whereas
 * the hold runs on the UI root and outlives a stop.
 */
#include "game/units/enemy/skills/attack_skills.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/solvers.h"
#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/core/layer_mgr.h"
#include "game/rpg/enums.h"
#include "game/ui/ui_manager.h"
#include "game/units/damagable.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/skills/timeline_events.h"

namespace {

constexpr float ChargeSeekPeriod = 0.2f;
constexpr float RoarSpeed = 15;
constexpr float RoarLift = 3;

List<Ref<Collider>> SquadCollidersIn(Vec3 center, float radius) {
    return Physics::OverlapSphere(center, radius, LayerMgr::Combine({LayerMgr::player()}));
}

void ShowGrabbed(const FightRole& victim, bool grabbed) {
    if (victim.animator) victim.animator->SetBool("been_grab", grabbed);
}

} // namespace

// The plain attack

bool EnemySkill_Attack::CheckCanAttack::Covers(const SceneObject& enemy, Vec3 point) const {
    const Vec3 way = Flat(point - enemy.Position());
    if (Magnitude(way) < minRadius) return false;
    // A point right at the enemy's position has no direction and counts as in front. This is
    // reached only if minRadius does not exclude it.
    if (way == Vec3{}) return forwardHas;

    // Comparing the two legs keeps the diagonals exact, which an angle would not.
    const Vec3 facing = Flat(enemy.Forward());
    // Both legs are scaled by the same facing vector, so it need not have length 1. Facing along
    // z, an offset of (1, 0, 3) gives 3 ahead and 1 right and lies in front; (-2, 0, 1) lies to
    // the left; (2, 0, 2) is a tie and lies in no quarter.
    const float ahead = Dot(way, facing);
    const float right = Dot(way, Cross(Axis::Up, facing));
    if (std::abs(ahead) > std::abs(right)) return ahead > 0 ? forwardHas : backHas;
    if (std::abs(right) > std::abs(ahead)) return right > 0 ? rightHas : leftHas;
    return false;
}

bool EnemySkill_Attack::CanRelease(Ref<EnemyAction>, Ref<FightRole> target, Ref<FightRole>& validTarget) {
    validTarget = target;
    // The sphere finds colliders, while Covers looks at a role's position. A role may therefore
    // count although its position is slightly beyond maxRadius.
    const List<Ref<Collider>> inReach = SquadCollidersIn(Position(), checkCanAttack.maxRadius);

    const auto isTargets = [&](const Ref<Collider>& collider) {
        return collider->Node().IsWithin(target->Node());
    };
    // The target is tested first because isTargets uses it without a test of its own.
    if (target && std::ranges::any_of(inReach, isTargets) &&
        checkCanAttack.Covers(Node(), target->Position())) {
        return true;
    }
    for (const Ref<Collider>& collider : inReach) {
        const Ref<FightRole> role = collider->GetComponent<FightRole>();
        if (!role || !checkCanAttack.Covers(Node(), role->Position())) continue;
        validTarget = role;
        return true;
    }
    // The caller still finds the original target in validTarget after a refusal.
    return false;
}

void EnemySkill_Attack::StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) {
    if (warning.warningTime <= 0) return Release(controller, target, std::move(finishAct));
    // A stop during the warning must free the brain too.
    FinishAct = finishAct;
    StartRoutine(WarnAndRelease(controller, target, std::move(finishAct)));
}

Routine EnemySkill_Attack::WarnAndRelease(Ref<EnemyAction> controller, Ref<FightRole> target,
                                          Action finishAct) {
    ShowWarning(true);
    co_await Seconds(warning.warningTime);
    // The enemy may have died during the warning. The attack is then dropped, but the routine goes
    // on so that the marker is still hidden.
    if (enemy && !enemy->IsDead()) Release(controller, target, finishAct);
    if (warning.delayDestroyTime > 0) co_await Seconds(warning.delayDestroyTime);
    ShowWarning(false);
}

void EnemySkill_Attack::Release(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) {
    EnemySkill::StartRelease(controller, target, std::move(finishAct));
    // Turns toward the place where the target stands at the release; the turn does not follow it
    // afterwards.
    if (AimTarget && target) Tweens::TurnToward(Node(), target->Position(), TurnTime);
    PlayAttackAnimation();
    // Ends the movement that a charge still has on arrival.
    enemy->StandStill();
}

void EnemySkill_Attack::ForceStop() {
    EnemySkill::ForceStop();
    // The routine that would hide the marker is stopped as well, so it has to be hidden here.
    ShowWarning(false);
    StopAllRoutines();
}

void EnemySkill_Attack::ShowWarning(bool shown) const {
    if (warning.warningGo) warning.warningGo->SetActive(shown);
}

// The repeated attack

void EnemySkill_LoopAttack::StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target,
                                         Action finishAct) {
    EnemySkill_Attack::StartRelease(controller, target, std::move(finishAct));
    // Runs beside the plain release, so startAnimTime includes the warning. With a warning of 1
    // second and a startAnimTime of 1.5, the first repetition comes half a second after the
    // release.
    StartRoutine(Loop(target));
}

Routine EnemySkill_LoopAttack::Loop(Ref<FightRole> target) {
    co_await Seconds(startAnimTime);
    for (int count = 0; count < std::max(loopCount, 1); ++count) {
        if (AimTarget && target) Tweens::TurnToward(Node(), target->Position(), TurnTime).Tagged(this);
        RegisterEntries(loopAttackDatas, enemy);
        float timer = 0;
        // Waits at least one frame, so that a loopAnimTime of 0 does not start all repetitions at
        // once. A repetition ends with the first frame that reaches the time: 0.5 seconds at 0.2
        // per frame takes 0.6, and the excess is not carried over.
        do {
            co_await NextFrame();
            timer += Time::Delta();
        } while (timer < loopAnimTime);
    }
    ClearAttackIndex();
}

void EnemySkill_LoopAttack::ForceStop() {
    EnemySkill_Attack::ForceStop();
    Tweens::Kill(this);
    // A stopped Loop never reaches its own last line, so the index has to be cleared here too.
    ClearAttackIndex();
}

// The charge

void EnemySkill_RunToAttack::Start() {
    // WantToAttack calls EnsureStarted before it asks the skill, so the two entries added below
    // are in the list before a run registers it.
    EnemySkill_Attack::Start();
    grounder = GetComponentInChildren<Grounder>();

    const auto openHitBoxes = MakeShared<OpenDamageAttack>();
    openHitBoxes->openDamagables = Damagables;
    runningEvents.push_back(EnemyEData::Make(MakeShared<TimeTrigger>(), openHitBoxes));

    const auto knockBack = MakeShared<HitBackData>();
    knockBack->horinzontalSpeed = RunHitbackHorizontalSpeed;
    runningEvents.push_back(EnemyEData::Make(MakeShared<HitedTrigger>(), knockBack));
}

bool EnemySkill_RunToAttack::CanRelease(Ref<EnemyAction>, Ref<FightRole> target,
                                        Ref<FightRole>& validTarget) {
    validTarget = target;
    // Any distance will do, as the run is there to cover it. The sectors are tested on arrival, in
    // Charge.
    return true;
}

void EnemySkill_RunToAttack::StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target,
                                          Action finishAct) {
    // The plain release is reached only after the run, so the action is stored now for a stop that
    // comes earlier.
    FinishAct = finishAct;
    RegisterEntries(runningEvents, enemy);
    StartRoutine(Charge(controller, target, std::move(finishAct)));
}

Routine EnemySkill_RunToAttack::Charge(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) {
    float runTime = 0;
    float seekTimer = 0;
    // A target that is lost or dead ends the run without an attack, as does running out of time.
    while (target && target->FighterState() != FighterState::died) {
        runTime += Time::Delta();
        if (runTime >= maxRunToTime) break;

        // The timer is set back to exactly 0, so the comparison holds, and the first pass requests
        // a path at once. At 0.08 seconds per frame the timer reaches 0.24 after three frames, so
        // every third frame makes a request.
        if (seekTimer == 0) enemy->SeekPath(target->Position());
        seekTimer += Time::Delta();
        if (seekTimer >= ChargeSeekPeriod) seekTimer = 0;

        const float speed = enemy->Total(AttributeType::MoveSpeed) * runSpeedP;
        enemy->Move(Normalize(enemy->PathStep(target->Position())), speed, true, true);

        if (Distance(Position(), target->Position()) <= StopRunDistance) {
            // Names the base class because the charge's own version agrees to everything. The
            // target is passed as input and output, so if it does not stand right, the attack goes
            // to another role that does.
            if (attackBeforeAgainCheck && !EnemySkill_Attack::CanRelease(controller, target, target)) break;
            StartRelease_Real(controller, target, finishAct);
            co_return;
        }
        co_await NextFrame();
    }
    // Reached whenever the run ends without a release, to stop its entries and reset the skill.
    ForceStop();
}

void EnemySkill_RunToAttack::StartRelease_Real(Ref<EnemyAction> controller, Ref<FightRole> target,
                                               Action finishAct) {
    // Comes before the release, so that the run's hit boxes and knock-back do not carry on into
    // the attack.
    StopEntries(runningEvents);
    EnemySkill_Attack::StartRelease(controller, target, std::move(finishAct));
}

void EnemySkill_RunToAttack::ForceStop() {
    EnemySkill_Attack::ForceStop();
    StopEntries(runningEvents);
}

// The grab

void EnemySkill_Grab::StartRelease_Real(Ref<EnemyAction> controller, Ref<FightRole> target,
                                        Action finishAct) {
    EnemySkill_RunToAttack::StartRelease_Real(controller, target, std::move(finishAct));
    // A role that can be recruited is not picked up, though the attack itself has already been
    // started.
    if (!target || target->FighterState() == FighterState::canRecruit) return;
    // On the UI root, so that the victim is let go whatever becomes of the enemy.
    UIManager::It()->StartRoutine(Hold(target));
}

// The first lines use the victim without a test, which the caller has made. A stop of the skill
// does not end the hold; it ends with followTime, or when the enemy or the victim is gone.
Routine EnemySkill_Grab::Hold(Ref<FightRole> victim) {
    ShowGrabbed(*victim, true);
    victim->SetFighterState(FighterState::prostrate);

    Vec3 lastPosition = victim->Position();
    for (float timer = 0; timer < followTime && enemy;) {
        timer += Time::Delta();
        // Read before the victim is moved, so that after the last pass the difference is the
        // bone's last step. If the bone went from x = 5 to x = 5.3, the victim is thrown along x.
        lastPosition = victim->Position();
        victim->Node().SetPosition(followT->Position());
        co_await NextFrame();
        if (!victim) co_return;
    }

    ShowGrabbed(*victim, false);
    if (enemy) {
        Throw(victim, Normalize(victim->Position() - lastPosition));
    } else {
        // Without the enemy nobody can roll the damage, so the victim is only put back on its
        // feet.
        victim->SetFighterState(FighterState::move);
    }
}

void EnemySkill_Grab::Throw(Ref<FightRole> victim, Vec3 direction) const {
    victim->HitBack(direction * HitbackSpeed);
    // Comes before the damage, so that a state set by OnHurt, such as death, is not overwritten.
    victim->SetFighterState(FighterState::move);
    const DamageData damage = enemy->RollDamage(victim);
    victim->OnHurt(enemy, direction, victim->Position(), damage);
}

// The roar

bool EnemySkill_Hou::CanRelease(Ref<EnemyAction>, Ref<FightRole> target, Ref<FightRole>& validTarget) {
    validTarget = target;
    // The roar may start at any distance; its reach matters only in AttackPointEvent.
    return true;
}

void EnemySkill_Hou::StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) {
    EnemySkill::StartRelease(controller, target, std::move(finishAct));
    if (target) Node().SetForward(Flat(target->Position() - Position()));
    PlayAttackAnimation();
}

void EnemySkill_Hou::AttackPointEvent() {
    const Vec3 center = DefaultCollider->Position() + DefaultCollider->Center();
    // The squad is looked up at this moment, so whoever has left the reach since the start is
    // spared, and the target gets no special treatment.
    for (const Ref<Collider>& collider : SquadCollidersIn(center, DefaultCollider->Radius())) {
        if (const Ref<FightRole> role = collider->GetComponent<FightRole>()) {
            // The direction is flattened first, so the lift is the same for everyone. A collider 2
            // m along x and 1 m above the centre gives its role a push of (15, 3, 0).
            role->HitBack(Normalize(Flat(collider->Position() - center)) * RoarSpeed + Axis::Up * RoarLift);
        }
        Log::Error("怪物吼  攻击  " + collider->Name());
    }
}

REFLECT(EnemySkill_Attack::CheckCanAttack) {
    FIELDS(forwardHas, leftHas, rightHas, backHas, minRadius, maxRadius);
}

REFLECT(EnemySkill_Attack::WarningData) {
    FIELDS(warningTime, delayDestroyTime, warningGo, aimAttackTarget);
}

REFLECT(EnemySkill_Attack, EnemySkill) {
    FIELDS(AimTarget, checkCanAttack, warning);
}

REFLECT(EnemySkill_LoopAttack, EnemySkill_Attack) {
    FIELDS(startAnimTime, loopAnimTime, loopCount, loopAttackDatas);
}

REFLECT(EnemySkill_RunToAttack, EnemySkill_Attack) {
    FIELDS(runSpeedP, StopRunDistance, maxRunToTime, attackBeforeAgainCheck, Damagables,
           RunHitbackHorizontalSpeed, runningEvents);
}

REFLECT(EnemySkill_Grab, EnemySkill_RunToAttack) {
    FIELDS(followT, followTime, HitbackSpeed);
}

REFLECT(EnemySkill_Hou, EnemySkill) {
    FIELDS(DefaultCollider);
}
