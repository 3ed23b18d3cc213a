/*
 * Runs the archer's bow: the attack, the arrow it looses and the hero's reaction to being hit.
 * DoAttack starts the animation, its timed event looses a pooled arrow through LooseArrow, and its
 * completion clears attacking, which blocks further attacks until then. The aim weight rises and
 * falls alongside, through FadeAim. A hit goes from OnHurt to UpdateHealth, which may end in Die,
 * and a timed recovery follows.
 */
#include "game/units/hero/hero_archer.h"

#include "engine/animation/animator.h"
#include "engine/animation/solvers.h"
#include "engine/content/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "game/ui/ui_manager.h"
#include "game/units/bow.h"
#include "game/units/projectile.h"

namespace {

constexpr float AimInTime = 0.2f;
constexpr float AimOutTime = 0.4f;
constexpr float StaggerTime = 0.5f;

} // namespace

void Hero_Archer::Init(Ref<FightRoleObj> obj) {
    bowbagmr = bowbagmf = BowBag->GetComponentInChildren<MeshRenderer>();
    BowBagDefaultMesh = bowbagmf->GetMesh();
    BowBagDefaultMat = bowbagmr->SharedMaterial();

    Armed_bow = Armed_Weapon->GetComponent<Bow>();
    Disarmed_bow = Disarmed_Weapon->GetComponent<Bow>();
    Armed_bow->Init();
    Disarmed_bow->Init();
    defaultProjectile = Projectile;
    aimIK = GetComponent<AimSolver>();

    // The equipment that this puts on replaces the looks noted above.
    Hero::Init(obj);
    aimIK->target = AimTargetTrans;
    ArrowForAttackAnimation->SetActive(false);
}

void Hero_Archer::DoAttack(int arg) {
    if (changeEquiping || attacking || !Fight_Mode.Value()) return;
    ArmWeapon(true);
    animator->SetInteger("attackIndex", arg);
    animator->SetTrigger("attack");
    attacking = true;
    FadeAim(1, AimInTime);
    Armed_bow->Use(HandT);
    ArrowForAttackAnimation->SetActive(true);
}

void Hero_Archer::AttackAnimationTimeAction(int arg) {
    LooseArrow();
}

// The arrow is placed at the end of the frame, when the aim solver has posed the bow.
Task Hero_Archer::LooseArrow() {
    co_await EndOfFrame();
    if (!IsAlive()) co_return;
    const Ref<ProjectileBase> arrow = ProjectileBase::FetchLike(Projectile);
    arrow->Node().SetPosition(ProjectilePoint->Position());
    arrow->Node().SetRotation(ProjectilePoint->Rotation());

    co_await NextPhysicsStep();
    // Both are checked again, since either may have gone during the wait.
    if (!IsAlive() || !arrow) co_return;
    ArrowForAttackAnimation->SetActive(false);
    // Active before it is shot, because Destroy takes an inactive projectile for one already back
    // in the pool.
    arrow->SetActive(true);
    arrow->Init(this);
    arrow->ShootToTarget(AimTargetTrans->Position());
    Armed_bow->Release();
}

void Hero_Archer::AttackAnimationComplete() {
    ArrowForAttackAnimation->SetActive(false);
    attacking = false;
    FadeAim(0, AimOutTime);
    // After an attack that was broken off, the string would stay stuck to the hand.
    Armed_bow->Release();
}

void Hero_Archer::FadeAim(float weight, float duration) {
    // The old fade is stopped first, or two would write the weight in turn. The new one starts
    // from the current weight, so a reversal halfway does not jump.
    Tweens::Kill(this);
    Tweens::Value(this, aimIK->positionWeight, weight, duration,
                  [this](float value) { aimIK->positionWeight = value; });
}

void Hero_Archer::OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) {
    if (IsDown()) return;
    UIManager::It()->CreateDamageUI(damage, hitPoint);
    if (damage.isMiss) return;

    // Set before the health changes, so that the stagger does not overwrite the state of a hero
    // whom this hit kills.
    SetFighterState(FighterState::prostrate);
    animator->SetTrigger("hurt");
    UpdateHealth(releaser, damage, hitPoint);
    RecoverFromHit();
}

void Hero_Archer::UpdateHealth(Ref<FightRole> releaser, DamageData damage, Vec3 position) {
    // Damage is added, so a harmful hit carries a negative amount: 100 with -30 leaves 70.
    SetCurrentHealth(SaturatingAdd(currentHealth(), damage.Damage));
    if (currentHealth() <= 0) Die(releaser);
}

Task Hero_Archer::RecoverFromHit() {
    co_await Seconds(StaggerTime);
    if (!IsAlive()) co_return;
    FollowSquadOrder();
    aimIK->positionWeight = 0;
}

// What Init finds or notes by itself is left out of the list.
REFLECT(Hero_Archer, Hero) {
    FIELDS(BowBag, HandT, Projectile, ArrowForAttackAnimation, ProjectilePoint, hero_archer_weapon_index,
           hero_archer_skin_index, hero_archer_Projectile_index);
}
