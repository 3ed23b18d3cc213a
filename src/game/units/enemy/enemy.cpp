/*
 * Runs an enemy's life from its asset to its drops. Init copies the asset's row into the
 * attributes and creates the head bar; each frame then sends the enemy home, wakes it or heals it,
 * depending on its state and the hero's position. Hits pass through OnHurt, which adjusts the
 * damage, shows it, changes the health and ends in either Die or a counter-attack. The fighter
 * state ties these together: died blocks further hits and frame logic, and back blocks new
 * attacks.
 */
#include "game/units/enemy/enemy.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "game/core/game_manager.h"
#include "game/core/world_space.h"
#include "game/guide/guide_control.h"
#include "game/guide/guide_step.h"
#include "game/rpg/affix_handler_center.h"
#include "game/rpg/attribute.h"
#include "game/screens/head/enemy_bars.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/fight_action.h"
#include "game/units/enemy/skills/enemy_skill.h"
#include "game/units/enemy/spawners.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/world/paths/pathfinding_system.h"
#include "game/world/squad/team.h"

namespace {

/// How far above or below an enemy the hero is still noticed.
constexpr float NoticeHeight = 3;
// Large enough to leave height out of the territory test in practice.
constexpr float AnyHeight = 999;
// Measured to each side of the facing direction, so the whole cone is 90 degrees wide.
constexpr float HalfFieldOfView = 45;
/// No hit from farther away is answered, however wide the territory.
constexpr float MaxRetaliationDistance = 100;
constexpr float RegenerationPeriod = 1;
constexpr int BackHitEffectMs = 2000;
constexpr float FirstDropDelay = 1;
constexpr float DropGap = 0.2f;

} // namespace

void Enemy::OnCreate() {
    FightRole::OnCreate();
    // Needed by sleepers: their attack starts only when the waking animation reports its end.
    AnimationCompleteAct.Add(this, &Enemy::OnAnimationComplete);
    enemyActions = GetComponents<EnemyAction>();
    fightAction = GetComponent<EnemyAction_FightWithSkills>();
}

void Enemy::OnStart() {
    birthPoint = Position();
}

void Enemy::OnDestroy() {
    // Undoes the registrations made by AddAffix, before the base class is torn down.
    AffixHandlerCenter::It()->Proxy.Remove_ByTargetr(this);
    FightRole::OnDestroy();
    // After a death this is the second call, and headUI is already empty.
    DestroyHeadBar();
}

void Enemy::Init(Ref<EnemyObj> enemyObj, bool elite) {
    roleObj = enemyObj;
    isElite = elite;
    // Comes before the head bar, whose Init receives this enemy with its health already set. The
    // test of headUI below keeps a repeated Init from making a second bar.
    UpdateProperty();
    if (roleObj && !headUI) CreateHeadBar();
}

void Enemy::UpdateProperty() {
    if (!roleObj || !roleAttributes) return;
    Level = roleObj->useLocation == EnemyObj::UseLocation::Tower ? roleObj->quality : roleObj->WorldLevel();
    PropertyData = roleObj->CurrentRow();

    const RoleAttributes& attributes = *roleAttributes;
    attributes[AttributeType::MaxHp]->SetBase(static_cast<float>(PropertyData.Hp));
    // Must follow MaxHp, since it reads that total with any bonuses included. Each call of this
    // method therefore also refills the health.
    attributes[AttributeType::CurrentHp]->SetBase(static_cast<float>(ToInt(Total(AttributeType::MaxHp))));
    attributes[AttributeType::Atk]->SetBase(static_cast<float>(PropertyData.Attack));
    attributes[AttributeType::MoveSpeed]->SetBase(roleObj->MoveSpeed);
    attributes[AttributeType::Defense]->SetBase(PropertyData.Defense);
    attributes[AttributeType::Crit]->SetBase(PropertyData.CritP);
    attributes[AttributeType::CritDamage]->SetBase(PropertyData.CritValue);
    attributes[AttributeType::CritDefense]->SetBase(PropertyData.CriteDefense);
    attributes[AttributeType::Miss]->SetBase(PropertyData.Miss);
}

void Enemy::AddAffix(Ref<AffixObj> affixObj, float value) {
    AffixHandlerCenter::It()->Proxy.Register_ByTatgetr(this, affixObj, value);
}

void Enemy::CreateHeadBar() {
    const Ref<SceneObject> prefab = Registry().Get("EnemyHeadUI");
    headUI = Instantiate(prefab, UIManager::It()->screenItemContent)->GetComponent<EnemyHeadUI>();
    headUI->Init(this, headUI->offset + Axis::Up * bodySize);
    // A boss keeps the bar object, merely hidden, so headUI is set for it too.
    if (isBoss) headUI->SetActive(false);
}

void Enemy::DestroyHeadBar() {
    Utility::DestroyObjectOf(headUI);
    headUI = {};
}

// Finding the way

List<Ref<SceneObject>> Enemy::PathPoints() const {
    return SpawnPoint ? SpawnPoint->paths : List<Ref<SceneObject>>{};
}

void Enemy::SeekPath(Vec3 goal) const {
    // The node's instance id is the key to the path service; PathStep passes the same one to
    // follow the way asked for here.
    PathfindingSystem::Seek(Node().InstanceId(), Position(), goal);
}

Vec3 Enemy::PathStep(Vec3 goal) const {
    return PathfindingSystem::Steer(Node().InstanceId(), Position(), goal).current_direction_unnormalized;
}

// Watching for the hero

void Enemy::OnFrame() {
    FightRole::OnFrame();
    const Ref<Hero> hero = Hero::Instance();
    // Without a living hero the enemy neither goes home, attacks nor regenerates from here.
    if (!hero || hero->FighterState() == ::FighterState::died || IsDead()) return;

    // An enemy without an action for the back state is left in its current state, as nothing of
    // its own would walk it home.
    if (!IsInTerritory(Position()) && HasAction(::FighterState::back)) SetFighterState(::FighterState::back);
    if (FighterState() != ::FighterState::attack && Notices(hero->Position(), Magnitude(hero->InputMove))) {
        TryToAttack();
    }
    if (FighterState() == ::FighterState::move) Regenerate();
}

bool Enemy::IsInTerritory(Vec3 point) const {
    return !SpawnPoint || Utility::IsNear(point, SpawnPoint->Position(), behaviorRange, AnyHeight);
}

// It sees what is in front of it, and hears the rest: the faster the hero runs, the farther.
bool Enemy::Notices(Vec3 heroPosition, float heroPace) const {
    // The hero's position counts here, not the enemy's: a hero outside the territory goes
    // unnoticed even right beside it.
    if (!IsInTerritory(heroPosition)) return false;
    if (!Utility::IsNear(heroPosition, Position(), wakeDistance, NoticeHeight)) return false;
    const Vec3 toHero = Flat(heroPosition - Position());
    // Outside the cone the pace sets the range: with a wakeDistance of 10 and a pace of 0.5, a
    // hero behind the enemy is heard within 5. A pace above 1 gains nothing, because the test
    // above has already capped the distance.
    return Angle(Forward(), toHero) < HalfFieldOfView || Magnitude(toHero) < wakeDistance * heroPace;
}

bool Enemy::HasAction(::FighterState state) const {
    return std::ranges::any_of(enemyActions,
                               [state](const auto& action) { return action && action->State() == state; });
}

void Enemy::TryToAttack() {
    using enum ::FighterState;
    const ::FighterState state = FighterState();
    if (state == died || state == attack || state == back) return;

    if (!isSleep) {
        SetFighterState(attack);
    } else if (animator) {
        // The state stays as it is until OnAnimationComplete switches it to attack. A sleeper
        // without an animator does not respond.
        animator->SetTrigger("awake");
    }
}

void Enemy::OnAnimationComplete(AnimEventType eventType, int) {
    if (eventType == AnimEventType::wake) SetFighterState(::FighterState::attack);
}

void Enemy::Regenerate() {
    autoAddHealthTimer += Time::Delta();
    // Healing comes in steps of a little over a second, and the timer runs only in the move state.
    // With 1000 maximum health and a speed of 0.01, each step gives 10.
    if (autoAddHealthTimer <= RegenerationPeriod) return;
    autoAddHealthTimer = 0;

    const float maxHp = Total(AttributeType::MaxHp);
    // The clamp keeps the last step from going over the maximum.
    SetCurrentHealth(Clamp(currentHealth() + ToInt(maxHp * autoAddHealthSpeed), 0, ToInt(maxHp)));
    OnHealthChanged.Raise();
}

// Dealing damage

DamageData Enemy::GetDamage(Ref<FightRole> targetr) {
    // An enemy without a fight action or a current skill gets 0 here, and so a base damage of 0.
    const float ratio = fightAction && fightAction->currentSkill ? fightAction->currentSkill->atkRatio : 0;
    DamageData damage = FightRole::GetDamage(targetr);
    damage.Damage = ToInt(ratio * static_cast<float>(damage.Damage));
    return damage;
}

DamageData Enemy::RollDamage(Ref<FightRole> target) {
    return DamageCompute(GetDamage(target), this, target);
}

float Enemy::GetFightComputeVlaue() const {
    return CPChance * static_cast<float>(ToInt(Total(AttributeType::Atk)));
}

void Enemy::ReportHit(Ref<FightRole> role) {
    // Set before the event, so that listeners can read who was hit.
    currentHitedRole = role;
    OnHited.Raise();
}

// Taking damage

void Enemy::OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) {
    // Keeps a late hit from showing numbers or touching the health of a dead enemy.
    if (IsDead()) return;
    // Runs before the number is created, so that the number shows the damage after the back-hit
    // factor.
    if (!damage.isMiss) ApplyBackHit(releaser, hitDir, hitPoint, damage);
    UIManager::It()->CreateDamageUI(damage, hitPoint);
    if (damage.isMiss) return;

    Attribute& health = *roleAttributes->Item(AttributeType::CurrentHp);
    // Damage is signed, so adding is right for both cases: 100 health and a Damage of -30 leave
    // 70.
    health.SetBase(health.Base() + static_cast<float>(damage.Damage));
    OnHealthChanged.Raise();

    if (currentHealth() <= 0) {
        Die(releaser);
        return;
    }
    if (animator) animator->SetTrigger("flinch");
    // The smaller limit wins: a behaviorRange of 30 gives a reach of 30, and one of 500 gives 100.
    const float reach = std::min(MaxRetaliationDistance, behaviorRange);
    if (releaser && Distance(releaser->Position(), Position()) <= reach) TryToAttack();
}

void Enemy::ApplyBackHit(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData& damage) const {
    // A hit that travels the way the enemy faces has come from behind, which makes the dot product
    // positive. Hits without a releaser never qualify.
    if (!releaser || Dot(hitDir, Forward()) <= 0) return;
    if (!releaser->roleAttributes->ContainsKey(AttributeType::BackDamageRadio)) return;
    Utility::PoolSpawn_AutoRecycle("backhitvfx", hitPoint, -hitDir, BackHitEffectMs);
    // Changes the caller's record through the reference: a factor of 1.5 turns -40 into -60.
    damage.Damage =
        ToInt(releaser->Total(AttributeType::BackDamageRadio) * static_cast<float>(damage.Damage));
}

void Enemy::OnHurt_FromEnvir(int HurtingLevel, Vec3 hitDir, Vec3 hitPoint, DamageData damage) {
    // The level itself counts as enough: with the default of 5, level 4 does nothing and level 5
    // hurts. The empty releaser rules out a back hit and a counter-attack.
    if (HurtingLevel >= AvoidHurtingLevel) OnHurt({}, hitDir, hitPoint, damage);
}

Task Enemy::Die(Ref<FightRole> releaser) {
    // Makes a repeated call harmless: drops, events and the spawn point's count are handled once
    // per death.
    if (IsDead()) return {};
    FightRole::Die(releaser);
    if (const Ref<Hero> hero = Hero::Instance()) hero->Fight_Mode.SetValue(false);
    // Puts back the normal playback speed in case something had changed it.
    if (animator) animator->speed = 1;
    DestroyHeadBar();
    // Not awaited, so the delays between drops do not hold up the events below.
    if (roleObj) GetAward(Position());
    OnDeath.Raise(this);
    if (SpawnPoint) SpawnPoint->Remove();
    ReportKill(releaser);
    return {};
}

void Enemy::ReportKill(Ref<FightRole> releaser) {
    if (roleObj) AnalyticsMgr::killed_enemy(roleObj->SaveKey());

    ConditionCenter& conditions = ConditionCenter::It();
    // A boss that is also elite counts as a boss only. KillEnemyed below is triggered for every
    // kill, on top of either.
    if (isBoss) {
        conditions.OnTrigger(releaser, TriggerType::KillBossed);
    } else if (isElite) {
        conditions.OnTrigger(releaser, TriggerType::KillEliteEnemyed);
    }
    conditions.OnTrigger(releaser, TriggerType::KillEnemyed);

    const Ref<GuideControl> guide = UIManager::It()->guideControl;
    if (guide && guide->InGuide()) guide->currentGuide->OnKillEnemy(this);
}

Task Enemy::GetAward(Vec3 pos) {
    co_await Seconds(FirstDropDelay);
    // The body may have been destroyed during the delay, so this comes before its name and drops
    // are read.
    if (!IsAlive()) co_return;

    // Copies, since the drops go on if the body is destroyed between two of them.
    const std::string sourceName = Name();
    const List<DropData> drops = isElite ? PropertyData.DropDatas_IsElite : PropertyData.DropDatas;
    for (const DropData& drop : drops) {
        // Each drop is rolled on its own, so one death may give several or none. A skipped drop
        // also skips the gap below.
        if (Random::Value() > drop.dropChance) continue;
        // Looked up for each drop, since the hero may disappear during a gap.
        const Ref<Hero> hero = Hero::Instance();
        if (!hero) continue;
        hero->team->GetResource(pos, drop.itemObj, drop.ResourcesCount_Each, {}, 1, sourceName);
        co_await Seconds(DropGap);
    }
}

REFLECT(Enemy, FightRole) {
    FIELDS(ID, AvoidHurtingLevel, autoAddHealthSpeed, CPChance, AvaliableTargets, isSleep, isFlying, isElite,
           isBoss, wakeDistance, behaviorRange, rotateSpeed, activeRange, roleObj);
}
