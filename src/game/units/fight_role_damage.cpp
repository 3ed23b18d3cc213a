// How fighters hurt each other, are thrown back, die and come back.

#include "engine/animation/animator.h"
#include "engine/animation/solvers.h"
#include "engine/audio/sound.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "game/core/arg_table.h"
#include "game/core/wait_time.h"
#include "game/core/world_space.h"
#include "game/rpg/condition_center.h"
#include "game/ui/ui_manager.h"
#include "game/units/damagable.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/projectile.h"
#include "game/world/squad/team.h"

namespace {

constexpr float MostEvasion = 0.8f;
constexpr float MostDefence = 0.8f;
constexpr float MostSquadCover = 0.9f;
/// From this level on, a soldier counts double toward the squad's cover.
constexpr int VeteranLevel = 11;
/// Where heals and reflections show their number.
constexpr Vec3 NumberOffset{0, 0.6f, 0};

constexpr float HitBackPause = 0.2f;
// Braking per second, as a multiple of the starting speed. A throw along the ground therefore
// loses its speed after 1 / 1.5, about 0.67 seconds, however strong it was.
constexpr float HitBackBraking = 1.5f;
constexpr float HitBackGravityScale = 2;
constexpr float LongestHitBack = 2;

constexpr float CorpseRestTime = 2;
constexpr float SinkDepth = 2;
constexpr float SinkTime = 10;
constexpr float ShrinkTime = 10;
constexpr float RebirthTime = 2;

int Scaled(int damage, float factor) {
    return ToInt(factor * static_cast<float>(damage));
}

bool RollEvasion(const FightRole& target) {
    return target.Has(AttributeType::Miss) &&
           Random::Value() < Clamp(target.Total(AttributeType::Miss), 0, MostEvasion);
}

// The scale goes by the target's level, where Absorbed goes by the attacker's. With a scale of 50,
// an edge of 10 gives a chance of 0.2, and a negative edge clamps to 0.
bool RollCritical(const FightRole& releaser, const FightRole& target) {
    const ArgTable& table = ArgTable::It();
    const float edge = releaser.Total(AttributeType::Crit) - target.Total(AttributeType::CritDefense);
    const float scale = table.CritComputeRadio1 * static_cast<float>(target.Level) + table.CritComputeRadio2;
    return Random::Value() < Clamp01(edge / scale);
}

/// The share of a hit that the target's defence absorbs.
float Absorbed(const FightRole& releaser, const FightRole& target) {
    const ArgTable& table = ArgTable::It();
    const float defence = target.Total(AttributeType::Defense);
    // Against an attacker of level 0 the quotient would be 0 / 0.
    if (defence == 0) return 0;
    // Defence stands on both sides of the quotient, so each further point is worth less: with 100
    // from the other two terms, 50 absorbs a third, 100 absorbs half, and MostDefence is reached
    // at 400.
    const float scale =
        defence + table.DefenseComputeRadio * static_cast<float>(releaser.Level) + table.DefenseComputeRadio2;
    return Clamp(defence / scale, 0, MostDefence);
}

bool IsUnderSquadCover(Ref<FightRole> target) {
    const Ref<Team> squad = Hero::Squad();
    return target.As<HomanFightRole>() && squad && !squad->order_is_attack;
}

float CoverOf(std::string_view kind, float recruitWeight) {
    const PlayerDatas::SoldierData saved = PlayerDatas::It().SoldierDatas->Get(std::string(kind) + "_1");
    const float weight = saved.level < VeteranLevel ? recruitWeight : 2 * recruitWeight;
    return weight * static_cast<float>(saved.pitch_count);
}

// Every hook gets a fresh copy of the original record, so changes do not add up: the last hook
// that alters its copy decides. If one turns 100 into 120 and the next turns it into 150, the
// result is 150, and a later hook that changes nothing leaves that standing.
DamageData RunHooks(const DamageData& record, Ref<FightRole> releaser, Ref<FightRole> target) {
    DamageData result = record;
    if (!FightRole::OnDamageComputeFinish->HasHandlers()) return result;
    const auto hooks = FightRole::OnDamageComputeFinish->Snapshot();
    for (const auto& hook : *hooks) {
        DamageData copy = record;
        hook(copy, releaser, target);
        if (copy != record) result = copy;
    }
    return result;
}

/// A hit on a box whose ratio counts before the formula.
DamageData HitOn(Ref<Damagable> box, Ref<FightRole> attacker) {
    const DamageData raw = DamageData::Affix(attacker->GetDamage(box), box->BeenAttackRatio);
    return FightRole::DamageCompute(raw, attacker, box->role);
}

} // namespace

// The formula

DamageData FightRole::GetDamage(Ref<FightRole> targetr) {
    return DamageData::GetDamage(this, targetr);
}

DamageData FightRole::GetDamage(Ref<Damagable> targetr) {
    DamageData damage = GetDamage(targetr->role);
    damage.isFeeble = targetr->isFeeble;
    if (damage.isFeeble) damage.DamageTextColor = DamageData::Magenta;
    return damage;
}

DamageData FightRole::DamageCompute(DamageData damageData, Ref<FightRole> resleaser, Ref<FightRole> targetr) {
    if (!targetr) return damageData;
    // A miss ends here, before hooks and reflection. Damage keeps its amount, so isMiss is what
    // tells a reader of the record that the hit failed.
    if (RollEvasion(*targetr)) {
        damageData.isMiss = true;
        ConditionCenter::It().OnTrigger(resleaser, TriggerType::Missing);
        return damageData;
    }

    float multiplier = 1;
    if (RollCritical(*resleaser, *targetr)) {
        multiplier = resleaser->Total(AttributeType::CritDamage);
        damageData.isCrit = true;
        ConditionCenter::It().OnTrigger(resleaser, TriggerType::Criting);
    }

    float amount =
        (1 - Absorbed(*resleaser, *targetr)) * (multiplier * static_cast<float>(damageData.Damage));
    if (IsUnderSquadCover(targetr)) amount *= 1 - SoldierDamageReduceArgCompute();
    if (damageData.isFeeble && resleaser->Has(AttributeType::FeebleDamageRadio)) {
        amount *= resleaser->Total(AttributeType::FeebleDamageRadio);
    }
    damageData.Damage = ToInt(amount);

    // Hooks see the whole number left after defence and cover. The final bonus follows them, so it
    // also scales what a hook has changed.
    damageData = RunHooks(damageData, resleaser, targetr);
    damageData.Damage = Scaled(damageData.Damage, 1 + resleaser->Total(AttributeType::FinallyDamageAdd));

    const float reflected = targetr->Total(AttributeType::ReflectDamage);
    if (reflected > 0) resleaser->TakeReflection(targetr, Scaled(damageData.Damage, reflected));
    return damageData;
}

// Adds up percentages. Archers with a pitch_count of 20 at level 5 give 10 and spearmen with 15 at
// level 11 give 30, so the cover is 0.4, and a bonus of 0.5 raises it to 0.6. The hero is used
// unchecked because IsUnderSquadCover has already found a squad through it.
float FightRole::SoldierDamageReduceArgCompute() {
    const float cover = CoverOf(ArgTable::ArcherKey, 0.5f) + CoverOf(ArgTable::SpearmanKey, 1);
    const float bonus = Hero::Instance()->Total(AttributeType::DefenseModeDamageReduce);
    return Clamp(cover / 100 * (1 + bonus), 0, MostSquadCover);
}

// Taking hits

void FightRole::OnHurt(Ref<Damagable> damagable, const Collision& collision, Ref<Damagable> otherDamagable) {
    const Ref<FightRole> attacker = damagable->role;
    const DamageData damage = HitOn(otherDamagable, attacker);
    OnHurt(attacker, Flat(Position() - attacker->Position()), collision.point, damage);
}

// BeenAttackRatio counts before the formula and AttackRatio after it, so hooks and reflection work
// on the amount without AttackRatio: a result of 60 is reflected as a share of 60 even if a ratio
// of 0.5 then lowers the hit to 30.
void FightRole::OnHurt(Ref<ProjectileBase> pb, Ref<Damagable> otherDamagable) {
    const Vec3 hitPoint = pb->DamagePoint.At(otherDamagable);
    DamageData damage = HitOn(otherDamagable, pb->role);
    damage.Damage = Scaled(damage.Damage, pb->AttackRatio);
    OnHurt(pb->role, Flat(Position() - hitPoint), hitPoint, damage);
}

// Changes health directly instead of going through DamageCompute, so a reflected hit can be
// neither evaded nor reflected again, and two reflecting fighters cannot bounce one hit without
// end.
void FightRole::TakeReflection(Ref<FightRole> from, int change) {
    DamageData number = DamageData::GetDamage(from, this);
    number.Damage = change;
    number.isRefresh = true;
    UIManager::It()->CreateDamageUI(number, Position() + NumberOffset);

    SetCurrentHealth(SaturatingAdd(currentHealth(), change));
    AnnounceHealth();
    if (currentHealth() <= 0) Die(from);
}

void FightRole::AddCurrentHp(int value) {
    Log::Error(Name() + "  回血  " + ToText(value));
    UIManager::It()->CreateDamageUI(DamageData::Curing(value), Position() + NumberOffset);
    // A fighter at a saved level near the top may have as much health as an int holds.
    SetCurrentHealth(Clamp(SaturatingAdd(currentHealth(), value), 0, ToInt(Total(AttributeType::MaxHp))));
    AnnounceHealth();
}

// A person's bar watches the attribute, but an enemy's must be told.
void FightRole::AnnounceHealth() {
    if (const Ref<Enemy> enemy = Ref(this).As<Enemy>()) enemy->OnHealthChanged.Raise();
}

// A refused throw returns without calling finishAct, so callers must not wait for it.
Task FightRole::HitBack(Vec3 backSpeed, Action finishAct) {
    if (canBeHitBackTimer > Time::Game() || FighterState() == FighterState::canRecruit) co_return;
    Sound::PlayAt("Impact", Position());
    SetFighterState(FighterState::prostrate);
    canBeHitBackTimer = Time::Game() + HitBackPause;
    useGravity = false;

    // It ends when the braking begins to speed the unit up again, which a weak or downward throw never does.
    const Vec3 braking = -HitBackBraking * backSpeed;
    // A zero throw gets the present moment as its deadline and ends in its first pass.
    const float deadline = Time::Game() + (Approximately(backSpeed, Vec3{}) ? 0 : LongestHitBack);
    while (IsAlive() && CC) {
        CC->Move(backSpeed * Time::Delta());
        backSpeed.y += Time::Delta() * Physics::Gravity.y * HitBackGravityScale;
        // Measured after gravity has been added, so the comparison below weighs the effect of the
        // braking alone.
        const float speedBefore = Magnitude(backSpeed);
        backSpeed += braking * Time::Delta();
        if (speedBefore < Magnitude(backSpeed) || Time::Game() >= deadline) {
            useGravity = true;
            FollowSquadOrder();
            break;
        }
        if (FighterState() != FighterState::prostrate) SetFighterState(FighterState::prostrate);
        co_await NextFrame();
    }
    finishAct();
}

// Death and rebirth

Task FightRole::Die(Ref<FightRole> releaser) {
    if (FighterState() == FighterState::died) co_return;
    SetFighterState(FighterState::died, true);
    Move({}, 0, false, false);
    if (animator) animator->SetTrigger("death");

    if (CC) {
        while (CC && !CC->IsGrounded()) co_await NextFrame();
        // The unit may have been destroyed, or have left the died state, during the fall. Landing
        // has to come first because SetBodyAlive disables the controller that reports the ground.
        if (!IsAlive() || FighterState() != FighterState::died) co_return;
    }
    Utility::PlaceTOnGround(Node());
    SetBodyAlive(false);
    Sound::PlayAt(DiedSound, Position());

    co_await RealSeconds(CorpseRestTime);
    if (Ref(this).As<Enemy>()) SinkAway();
}

void FightRole::SinkAway() {
    // The steps run one after the other. With the rest before them, an enemy's corpse is gone
    // about 2 + 10 + 10 = 22 seconds after landing.
    Tweens::Sequence()
        .Then(Tweens::MoveY(Node(), Position().y - SinkDepth, SinkTime))
        .Then(Tweens::Scale(Node(), 0.f, ShrinkTime))
        .InRealTime()
        .Tagged(this)
        .OnComplete(this, [this] { Destroy(Node()); });
}

Task FightRole::Rebirth() {
    SetBodyAlive(true);
    if (animator) animator->SetTrigger("rebirth");

    // A fallen unit still counts as died during this wait, so Die returns at once for it. Health
    // is filled before the state changes, so it does not start moving with none.
    co_await WaitTime(RebirthTime, false);
    if (!IsAlive()) co_return;
    SetCurrentHealth(ToInt(Total(AttributeType::MaxHp)));
    SetFighterState(FighterState::move, true);
}

void FightRole::SetBodyAlive(bool alive) {
    constexpr Search All = Search::IncludeInactive;
    for (const Ref<RigidBody>& body : GetComponentsInChildren<RigidBody>(All)) {
        // In a living unit, too, bodies outside dynamicBodies stay kinematic.
        body->SetKinematic(!alive || !dynamicBodies.Contains(body));
    }
    // The character controller is one of these.
    for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>(All)) collider->SetEnabled(alive);
    if (RVOCtrl) RVOCtrl->SetEnabled(alive);
    for (const Ref<AimSolver>& solver : GetComponentsInChildren<AimSolver>(All)) {
        // Zero in both directions: a revived unit does not snap into an old aim, and whatever aims
        // next has to raise the weight.
        solver->positionWeight = 0;
        solver->SetEnabled(alive);
    }
    for (const Ref<Grounder>& grounder : GetComponentsInChildren<Grounder>(All))
        grounder->weight = alive ? 1 : 0;
}
