/*
 * Drives a soldier's attacks as a small state machine that moves between prepare, moveToAttack and
 * attacking. UpdateActionFunc acts on the current state, while animation events carry the attack
 * itself: AnmationTimeAction deals the stab or looses the arrow, and AnimationComplete frees the
 * soldier for the next one. The spearman picks a point beside the aim marker's enemy, runs there
 * and raycasts to see whether a stab would land. The archer passes straight through prepare, waits
 * out a gap timer and shoots at a random target. Both set soldier->attacking when an attack starts
 * and clear it when the attack ends or the action exits.
 */
#include "game/units/soldier/soldier_fighting.h"

#include "engine/animation/animator.h"
#include "engine/animation/solvers.h"
#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "game/core/layer_mgr.h"
#include "game/core/object_pool.h"
#include "game/core/world_space.h"
#include "game/units/bow.h"
#include "game/units/damagable.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/units/projectile.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"

namespace {

// Used as a Lerp weight per second, so the turn slows as it nears its goal. A frame of 0.02 s
// covers 3 * 0.02 = 0.06 of the angle that is left.
constexpr float TurnRate = 3;

/// A stab reaches this much further than the check before it, since the enemy moves meanwhile.
constexpr float Lunge = 1;
/// How long the animator is told to stab.
constexpr float StabPulse = 0.2f;

constexpr float AimInTime = 0.2f;
constexpr float AimOutTime = 0.4f;

Quat Yaw(int degrees) {
    return AngleAxis(static_cast<float>(degrees), Axis::Up);
}

/// What a level spear, a metre above the feet, meets first.
std::optional<RaycastHit> Thrust(Vec3 feet, Vec3 direction, float reach) {
    // Only the enemy body layer is tested, so allies and scenery in between do not stop the spear.
    return Physics::Raycast({feet + Axis::Up, direction}, reach, LayerMask::Of(LayerMgr::enemy_body()));
}

} // namespace

void SoldierFighting::Init() {
    SoldierAction::Init();
    // The events report other animations too, hence the type check. ExitActionFunc does not
    // unsubscribe, so a handler can run after the action has ended.
    soldier->AnimationCompleteAct.Add(this, [this](AnimEventType eventType, int arg) {
        if (eventType == AnimEventType::attack) AnimationComplete(arg);
    });
    soldier->AnimationTimeActionAct.Add(this, [this](AnimEventType eventType, int arg) {
        if (eventType == AnimEventType::attack) AnmationTimeAction(arg);
    });
}

// A subclass that starts in another phase sets it after calling this, as the archer does.
void SoldierFighting::EnterActionFunc() {
    soldier->SetAttackSpeed();
    soldier->attacking = false;
    StandStill();
    state = SildierFightingState::prepare;
}

void SoldierFighting::TurnToward(Vec3 point) const {
    const Vec3 direction = Flat(point - Position());
    // A time scale of zero would be a division by zero below, and a zero direction gives
    // LookRotation nothing to look along.
    if (Time::Scale() == 0 || Approximately(direction, Vec3{})) return;
    // Dividing by the scale undoes slow motion: at scale 0.5, a frame of 0.01 s counts as 0.02 s.
    Node().SetRotation(Lerp(Rotation(), LookRotation(direction), TurnRate * Time::Delta() / Time::Scale()));
}

// The spearman

void SoldierAct_SpearFighting::UpdateActionFunc() {
    if (soldier->FighterState() != FighterState::attack) return;
    switch (state) {
        case SildierFightingState::prepare:
            WalkToTarget(soldier->Total(AttributeType::MoveSpeed));
            FindAttackPoint();
            break;
        case SildierFightingState::moveToAttack: CloseIn(); break;
        case SildierFightingState::attacking: TurnToward(Hero::Instance()->AimTargetTrans->Position()); break;
        case SildierFightingState::retreat: break;
    }
}

void SoldierAct_SpearFighting::ExitActionFunc() {
    soldier->attacking = false;
    if (soldier->FighterState() != FighterState::died) Tweens::Kill(this);
}

// The range is measured from the enemy to the hero, not to this soldier, so spearmen asking about
// the same target get the same answer. A flying enemy counts as out of reach.
void SoldierAct_SpearFighting::FindAttackPoint() {
    const Ref<AimTarget> marker = AimTarget::It();
    const Ref<Enemy> enemy = marker->TargetEnemy();
    const bool reachable =
        enemy && !enemy->isFlying &&
        Distance(enemy->Position(), Hero::GetHeroPosition()) <= marker->enterFightingDistance;
    if (!reachable) {
        // The state stays at prepare, so the search runs again next frame while the soldier heads
        // for its place in the squad.
        soldier->SetTargetPos(
            Utility::TransformPositionAndRotation(soldier->team->Node(), soldier->teamOffsetPos));
        return;
    }
    getAttackPos();
    state = SildierFightingState::moveToAttack;
    HeadForAttackPoint();
}

// Random::Range leaves out the upper bound for integers, so side is 1 or -1 and the angle is 45 to
// 134 degrees off the target's forward. The distance is half the body plus the spear's reach:
// bodySize 2 and AttackDis 5 put the point 6 from the target's centre.
void SoldierAct_SpearFighting::getAttackPos() {
    const int side = Random::Range(0, 2) == 0 ? 1 : -1;
    const Vec3 flank = Yaw(side * Random::Range(45, 135)) * Axis::Forward;
    attackPoint_offsetEnemy = flank * (AimTarget::It()->TargetEnemy()->bodySize * 0.5f + AttackDis);
}

// CloseIn repeats this while the soldier runs, so the point follows a target that moves or turns.
void SoldierAct_SpearFighting::HeadForAttackPoint() const {
    SceneObject& target = AimTarget::It()->target()->Node();
    soldier->SetTargetPos(Utility::TransformPositionAndRotation(target, attackPoint_offsetEnemy));
}

// The stab is tried first, so a soldier who gets a clear line on the way stops there instead of
// running on to its point. Arriving without a clear line, straying from the squad or having no
// grounded enemy left leads back to prepare, where a new flank is drawn or the formation becomes
// the goal.
void SoldierAct_SpearFighting::CloseIn() {
    const Ref<Enemy> enemy = AimTarget::It()->TargetEnemy();
    const bool onTheGround = enemy && !enemy->isFlying;
    if (onTheGround && CheckCanAttack()) {
        StartAttack();
    } else if (onTheGround && IsWithSquad() && !IsAtTarget()) {
        HeadForAttackPoint();
        WalkToTarget(soldier->Total(AttributeType::MoveSpeed));
    } else {
        state = SildierFightingState::prepare;
    }
}

// The first enemy body on the line must belong to the target itself. Another enemy standing in
// front makes this false.
bool SoldierAct_SpearFighting::CheckCanAttack() const {
    const Ref<Enemy> enemy = AimTarget::It()->TargetEnemy();
    if (!enemy) return false;
    const auto hit = Thrust(Position(), Flat(enemy->Position() - Position()), AttackDis);
    return hit && hit->collider->GetComponentInParent<Enemy>() == enemy;
}

Task SoldierAct_SpearFighting::StartAttack() {
    StandStill();
    state = SildierFightingState::attacking;
    soldier->animator->SetInteger("attack", 1);
    soldier->attacking = true;
    // Ending the pulse does not end the attack: state and attacking hold until AnimationComplete.
    co_await Seconds(StabPulse);
    // The soldier may have been destroyed during the wait.
    if (soldier) soldier->animator->SetInteger("attack", 0);
}

// The blow is traced afresh, so it can miss, or strike another enemy that has stepped in between.
// The sound plays either way. With AttackDis 5 the ray is 5 + 1 = 6 long.
void SoldierAct_SpearFighting::AnmationTimeAction(int) {
    Sound::PlayAt("Spearman_Impact", Position());
    const Ref<Enemy> enemy = AimTarget::It()->TargetEnemy();
    if (!enemy) return;

    const Vec3 direction = Flat(enemy->Position() - Position());
    const auto hit = Thrust(Position(), direction, AttackDis + Lunge);
    const Ref<FightRole> victim = hit ? hit->collider->GetComponentInParent<FightRole>() : Ref<FightRole>();
    if (!victim) return;

    DamageData damage = FightRole::DamageCompute(soldier->GetDamage(victim), soldier, victim);
    // The role is looked up through the parents, but the ratio comes from the struck collider
    // itself, so parts of one enemy can take different damage.
    if (const Ref<Damagable> box = hit->collider->GetComponent<Damagable>()) {
        damage = DamageData::Affix(damage, box->BeenAttackRatio);
    }
    victim->OnHurt(soldier, direction, hit->point, damage);
}

void SoldierAct_SpearFighting::AnimationComplete(int) {
    Tweens::Kill(this);
    state = SildierFightingState::prepare;
    soldier->attacking = false;
}

// Picks a spot at 65 to 90 percent of the fighting distance from the squad, within 30 degrees of
// the line to the target. An enterFightingDistance of 10 gives 6.5 to 9.
void SoldierAct_SpearFighting::EdgeWander() {
    const Ref<AimTarget> marker = AimTarget::It();
    if (state != SildierFightingState::prepare || !marker->target() || Time::Game() < wanderTimer) return;

    const float share = Random::Range(0.65f, 0.9f);
    const Vec3 squad = soldier->team->Position();
    const Vec3 direction = Yaw(Random::Range(-30, 30)) * Normalize(marker->target()->Position() - squad);
    soldier->SetTargetPos(squad + direction * share * marker->enterFightingDistance);
    wanderTimer = Time::Game() + 1;
}

// The archer

void SoldierAct_ArcherFighting::Init() {
    SoldierFighting::Init();
    Armed_bow = soldier->Armed_Weapon->GetComponent<Bow>();
    Disarmed_bow = soldier->Disarmed_Weapon->GetComponent<Bow>();
    Armed_bow->Init();
    Disarmed_bow->Init();
    aimIK = GetComponent<AimSolver>();
    aimIK->target = AimTarget::It()->Node();
    ArrowForAttackAnimation->SetActive(false);
}

void SoldierAct_ArcherFighting::EnterActionFunc() {
    SoldierFighting::EnterActionFunc();
    FindAttackPoint();
}

void SoldierAct_ArcherFighting::UpdateActionFunc() {
    if (soldier->FighterState() != FighterState::attack) return;
    if (state == SildierFightingState::moveToAttack) {
        AwaitNextShot();
    } else if (state == SildierFightingState::attacking && attackTarget) {
        TurnToward(attackTarget->Position());
    }
}

void SoldierAct_ArcherFighting::ExitActionFunc() {
    soldier->attacking = false;
    state = SildierFightingState::prepare;
    aimIK->positionWeight = 0;
    // Lets the archer shoot at once when it next enters the action.
    attackGapTimer = 0;
    // Checked only here, so that the resets above happen even without an animator.
    if (!soldier->animator) return;
    // With this index the trigger breaks the attack off.
    soldier->animator->SetInteger("attackIndex", -1);
    soldier->animator->SetTrigger("attack");
}

// No point is searched for: the archer goes back to waiting for its next shot, and gets a new walk
// target only when it is too far from the squad.
void SoldierAct_ArcherFighting::FindAttackPoint() {
    aimIK->positionWeight = 0;
    state = SildierFightingState::moveToAttack;
    if (Distance(Position(), soldier->team->Position()) > maxActiveDis) HeadForFormation();
}

// The timer is loaded when a shot starts but runs down only while attacking is false, so the gap
// counts from the animation's end. Without a target it stays at or below zero, and the search
// repeats next frame.
void SoldierAct_ArcherFighting::AwaitNextShot() {
    const Ref<AimTarget> marker = AimTarget::It();
    if (!soldier->attacking && attackGapTimer > 0) attackGapTimer -= Time::Delta();
    if (attackGapTimer <= 0) {
        attackTarget = marker->GetRandomTarget(soldier);
        if (attackTarget) {
            attackGapTimer = AttackGap;
            StartAttack();
        }
    }
    // This also runs in the frame that starts a shot. From the next frame on, UpdateActionFunc
    // turns the archer toward attackTarget instead.
    if (marker->target())
        soldier->Move(Normalize(Flat(marker->target()->Position() - Position())), 0, true, true);
}

void SoldierAct_ArcherFighting::StartAttack() {
    if (soldier->attacking) return;
    StandStill();
    state = SildierFightingState::attacking;
    soldier->animator->SetInteger("attackIndex", 1);
    soldier->animator->SetTrigger("attack");
    BlendAim(1, AimInTime);
    Armed_bow->Use(HandT);
    ArrowForAttackAnimation->SetActive(true);
    soldier->attacking = true;
}

void SoldierAct_ArcherFighting::BlendAim(float weight, float duration) {
    // Two blends at once would both write the weight, so a running one is stopped before the next
    // begins.
    Tweens::Kill(this);
    const auto set = [](AimSolver& solver, float value) { solver.positionWeight = value; };
    Tweens::Property(aimIK, &AimSolver::positionWeight, set, weight, duration).Tagged(this);
}

void SoldierAct_ArcherFighting::AnmationTimeAction(int) {
    Shoot();
}

// The archer or its target may be gone after either wait, so they are checked again before use.
// The arrow is placed first and launched a physics step later, at where the target stands by then.
Task SoldierAct_ArcherFighting::Shoot() {
    // Only then does the bow have this frame's aim.
    co_await EndOfFrame();
    if (!IsAlive()) co_return;

    const Ref<ProjectileBase> arrow = ProjectileBase::FetchLike(Projectile);
    arrow->Node().SetPosition(ProjectilePoint->Position());
    arrow->Node().SetRotation(ProjectilePoint->Rotation());

    co_await NextPhysicsStep();
    if (arrow && IsAlive() && attackTarget) {
        arrow->SetActive(true);
        arrow->Init(soldier);
        arrow->ShootToTarget(attackTarget->Position());
    } else if (arrow) {
        // With the target or the archer gone, the arrow is handed to the pool unshot.
        GameobjectPool::It().Recycle(arrow->Name(), arrow);
    }
    if (!IsAlive()) co_return;
    ArrowForAttackAnimation->SetActive(false);
    Armed_bow->Release();
}

void SoldierAct_ArcherFighting::AnimationComplete(int) {
    ArrowForAttackAnimation->SetActive(false);
    BlendAim(0, AimOutTime);
    soldier->attacking = false;
    // The event can arrive after the action has exited, and going back to waiting would then
    // overwrite the state that ExitActionFunc set.
    if (Running()) FindAttackPoint();
}

// False without a releaser, and for a soldier who has no archer component, such as a spearman.
bool SoldierEleLimit::IsFinish(Ref<FightRole> releaser) const {
    if (!releaser) return false;
    const Ref<SoldierAct_ArcherFighting> archery = releaser->GetComponent<SoldierAct_ArcherFighting>();
    return archery && archery->Projectile->eleType == eleType;
}

REFLECT(SoldierAct_SpearFighting, SoldierAction) {
    FIELDS(AttackDis);
}
// The bows and the aim solver are not listed, because Init looks them up.
REFLECT(SoldierAct_ArcherFighting, SoldierAction) {
    FIELDS(ArrowForAttackAnimation, Projectile, ProjectilePoint, HandT, maxActiveDis, AttackGap);
}
REFLECT(SoldierEleLimit, ConditionBase) {
    FIELDS(eleType);
}
