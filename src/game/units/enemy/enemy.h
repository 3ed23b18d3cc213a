#pragma once

#include "game/units/enemy/enemy_obj.h"
#include "game/units/fight_role.h"

class AffixObj;
class EnemyAction;
class EnemyAction_FightWithSkills;
class EnemyBeAttackPos;
class EnemyHeadUI;

/// A hostile creature. It wakes when the hero comes close, keeps to the range round its spawn point, and
/// leaves drops. What it does in each state is up to its actions.
class Enemy : public FightRole {
public:
    using DropData = EnemyDropData;
    class AffixTriggerTipsProxy;

    using FightRole::GetDamage;
    using FightRole::Init;
    using FightRole::OnHurt;

    /// Takes its statistics from the asset and gets its head bar. Without an asset it does neither.
    void Init(Ref<EnemyObj> enemyObj, bool elite);
    void UpdateProperty() override;
    void SetSpawnMessage(Ref<FightRoleSpawnPoint> spawnPoint) override { SpawnPoint = spawnPoint; }
    void AddAffix(Ref<AffixObj> affixObj, float value);

    /// Scaled by the skill released last, and so 0 before the first.
    DamageData GetDamage(Ref<FightRole> targetr) override;
    /// That, put through the damage formula.
    DamageData RollDamage(Ref<FightRole> target);
    /// What the squad's fight value is divided by.
    float GetFightComputeVlaue() const;
    /// Notes that one of its attacks has reached `role`, and raises OnHited.
    void ReportHit(Ref<FightRole> role);

    /// Whether the point is within `behaviorRange` of the spawn point. Without one, every point is.
    bool IsInTerritory(Vec3 point) const;
    bool HasAction(::FighterState state) const;
    /// A sleeper first plays its waking. An enemy on its way home does not answer.
    void TryToAttack();

    void OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) override;
    void OnHurt_FromEnvir(int HurtingLevel, Vec3 hitDir, Vec3 hitPoint, DamageData damage);
    Task Die(Ref<FightRole> releaser) override;

    bool IsDead() const { return FighterState() == ::FighterState::died; }
    /// The places of its spawn point's path; none without a spawn point.
    List<Ref<SceneObject>> PathPoints() const;
    /// Asks the path service for a way to that point.
    void SeekPath(Vec3 goal) const;
    /// From the enemy to the next point on that way.
    Vec3 PathStep(Vec3 goal) const;
    /// Ends its walk at once.
    void StandStill() { Move({}, 0, false, false); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Which guardian of the first map it is; 0 for any other enemy.
    int ID = 0;
    /// Hits from the environment below this level do nothing.
    int AvoidHurtingLevel = 5;
    /// The share of its health that it regains for each second out of a fight.
    float autoAddHealthSpeed = 0.01f;
    /// The weight of its attack in the squad's fight value.
    float CPChance = 1;
    /// Its aim points.
    List<Ref<EnemyBeAttackPos>> AvaliableTargets;
    bool isSleep = false;
    /// Out of the spearmen's reach.
    bool isFlying = false;
    bool isElite = false;
    bool isBoss = false;
    float wakeDistance = 10;
    /// How far from its spawn point it goes, and notices the hero.
    float behaviorRange = 30;
    float rotateSpeed = 5;
    /// The unit that its attack reached last.
    Ref<FightRole> currentHitedRole;
    /// One of its attacks has reached `currentHitedRole`.
    Event<> OnHited;
    Event<> OnHealthChanged;
    Event<Ref<Enemy>> OnDeath;
    int activeRange = 100;
    List<Ref<EnemyAction>> enemyActions;
    /// May be absent.
    Ref<EnemyAction_FightWithSkills> fightAction;
    /// Hides the base's field, which an enemy leaves empty.
    Ref<EnemyObj> roleObj;
    Vec3 birthPoint;
    EnemyObj::EnemyPropertyData PropertyData;
    Ref<EnemyHeadUI> headUI;
    float autoAddHealthTimer = 0;
    /// Empty for an enemy that no spawn point made.
    Ref<FightRoleSpawnPoint> SpawnPoint;

private:
    void CreateHeadBar();
    void DestroyHeadBar();
    void OnAnimationComplete(AnimEventType eventType, int arg);
    bool Notices(Vec3 heroPosition, float heroPace) const;
    void Regenerate();
    void ApplyBackHit(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData& damage) const;
    void ReportKill(Ref<FightRole> releaser);
    Task GetAward(Vec3 pos);
};
