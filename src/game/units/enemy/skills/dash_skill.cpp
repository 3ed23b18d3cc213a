/*
 * Carries an enemy to a chosen point, driven by its animation, by pathfinding or by a flight
 * tween. A release goes through an optional wind-up to SetOff, which picks the end point and sets
 * `running`; until then the frame callbacks do nothing. ForceStop is the common end, whether the
 * time is up, the point is reached or the target is lost.
 */
#include "game/units/enemy/skills/dash_skill.h"

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "engine/physics/character_controller.h"
#include "engine/tween/tween.h"
#include "game/core/wait_time.h"
#include "game/rpg/attribute.h"
#include "game/units/enemy/enemy.h"
#include "game/world/paths/pathfinding_system.h"

namespace {

constexpr float TurnTime = 0.2f;

} // namespace

bool EnemySkill_Dash::CanRelease(Ref<EnemyAction>, Ref<FightRole> target, Ref<FightRole>& validTarget) {
    validTarget = target;
    return Distance(Position(), target->Position()) >= MinDistanceFilter;
}

void EnemySkill_Dash::StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) {
    EnemySkill::StartRelease(controller, target, std::move(finishAct));
    WindUpAndDash(target);
}

Task EnemySkill_Dash::WindUpAndDash(Ref<FightRole> target) {
    // The turn is not awaited, so without a wind-up the dash sets off while the enemy is still
    // turning.
    Tweens::TurnToward(Node(), target->Position(), TurnTime).Tagged(this);
    if (PreReleaseTime > 0) {
        ShowEffect(PreReleaseVFX, Axis::Up);
        ShowEffect(warningDirectionGo, Flat(target->Position() - Position()));
        co_await Seconds(WholeMilliseconds(PreReleaseTime));
        if (!enemy || enemy->IsDead()) co_return;
    }
    if (target) {
        // The position is read afresh after the wind-up, so the dash goes where the target stands
        // now, even if the warning pointed elsewhere.
        SetOff(target->Position());
    } else {
        ForceStop();
    }
}

void EnemySkill_Dash::SetOff(Vec3 targetPosition) {
    enemy->StandStill();
    PlayAttackAnimation();
    running = true;
    timer = 0;
    TargetPos = PickEnd(targetPosition);
    // Under the skill's own id, or the brain's next request would turn the dash toward the target.
    if (!FlyDash) return PathfindingSystem::Seek(InstanceId(), Position(), TargetPos);

    // Gravity would pull against the flight tween. ForceStop turns it on again.
    enemy->useGravity = false;
    // This is the average speed, as the easing starts slowly. A MoveSpeed of 4 times 1.5 gives 6
    // m/s, so 12 m take 2 s.
    const float speed = enemy->Total(AttributeType::MoveSpeed) * dashSpeedP;
    Tweens::Move(Node(), TargetPos, Distance(TargetPos, Position()) / speed)
        .Eased(Ease::InCirc)
        .Tagged(this)
        .OnComplete(this, &EnemySkill_Dash::ForceStop);
}

Vec3 EnemySkill_Dash::PickEnd(Vec3 targetPosition) const {
    const Vec3 lift = FlyDash ? Axis::Up * FlyHeight : Vec3{};
    if (dashMoveType == DashMoveType::straight) {
        const Vec3 way = targetPosition - Position();
        // From the origin, a target at (10, 0, 0) and an offset of 3 give (13, 0, 0), or (13, 3,
        // 0) in a flight at height 3.
        return Position() + Normalize(way) * (Magnitude(way) + TargetPosOffset) + lift;
    }
    // The random point lies around the enemy, not the target. On the ground it is then moved to
    // the nearest point of the graph.
    const Vec2 step = Random::InsideUnitCircle() * RandomTargetPosRadius;
    const Vec3 point = Position() + Vec3{step.x, 0, step.y};
    return FlyDash ? point + lift : PathfindingSystem::GetClosestPointOnGraph(point);
}

void EnemySkill_Dash::OnFrame() {
    if (!running) return;
    // A dash that the animation drives ends by time alone; OnRootMotion does the moving.
    if (AnimatorControlMove) {
        timer += Time::Delta();
        if (timer >= time) ForceStop();
        return;
    }
    if (!FlyDash) {
        const auto path = PathfindingSystem::Steer(InstanceId(), Position(), TargetPos);
        enemy->Move(path.current_direction_normalized(), enemy->Total(AttributeType::MoveSpeed), true, true);
    }
    // The comparison is strict, so a StopDistance of 0 never ends a dash here. A flight also ends
    // when its tween completes.
    if (Distance(Position(), TargetPos) < StopDistance) ForceStop();
}

void EnemySkill_Dash::OnRootMotion() {
    if (!running || !AnimatorControlMove) return;
    // What slows or hastens the enemy does the same to its dash.
    Attribute& speed = *enemy->roleAttributes->Item(AttributeType::MoveSpeed);
    // A base of 5 slowed to a total of 2.5 gives 0.5 and halves the movement. A base of 0 counts
    // as 1, which avoids the division by zero.
    const float haste = speed.Base() == 0 ? 1 : speed.Total() / speed.Base();
    if (enemy->CC) enemy->CC->Move(enemy->animator->DeltaPosition() * AnimatorControlMoveRadio * haste);
    // Only the yaw is taken over, so the animation cannot tip the enemy over.
    Node().SetRotation(Rotation() * Euler(0, EulerAngles(enemy->animator->DeltaRotation()).y, 0));
}

void EnemySkill_Dash::OnDestroy() {
    PathfindingSystem::Die(InstanceId());
}

void EnemySkill_Dash::ForceStop() {
    EnemySkill::ForceStop();
    ClearAttackIndex();
    running = false;
    if (enemy) enemy->useGravity = true;
    // Ends the turn, the flight and a BackMoveIE slide alike, since all of them are tagged with
    // the skill.
    Tweens::Kill(this);
}

REFLECT_ENUM(EnemySkill_Dash::DashMoveType, straight, random);

// `running`, `timer` and `TargetPos` are left out, as SetOff sets them for each dash.
REFLECT(EnemySkill_Dash, EnemySkill) {
    FIELDS(PreReleaseVFX, PreReleaseTime, warningDirectionGo, time, AnimatorControlMove,
           AnimatorControlMoveRadio, MinDistanceFilter, dashSpeedP, RandomTargetPosRadius, FlyDash, FlyHeight,
           TargetPosOffset, StopDistance, dashMoveType);
}
