#pragma once

#include "game/units/action_fsm.h"
#include "game/units/anim_event_type.h"
#include "game/units/damage_data.h"
#include "game/units/role_base.h"

class AnimatorEvent_Receiver;
class Damagable;
class FightRoleObj;
class FightRoleSpawnPoint;
class ProjectileBase;

namespace engine {
class LocalAvoidance;
class RigidBody;
} // namespace engine

namespace RPG {
enum class EFTarget;
}

/// A unit that can be hurt. It has attributes, a state, hit boxes, and a death.
/// A class that overrides one form of OnHurt or GetDamage keeps the others with a `using`.
class FightRole : public RoleBase {
public:
    /// Takes the asset and the attribute values that go with it.
    virtual void Init(Ref<FightRoleObj> obj);
    /// Sets the attributes' bases from the asset and the saved level. Does nothing without an asset.
    virtual void UpdateProperty();
    virtual void SetSpawnMessage(Ref<FightRoleSpawnPoint> spawnPoint) {}
    virtual void SetAttackSpeed();

    /// Steers round the other units, when this one takes part in local avoidance.
    void Move(Vec3 moveDir_unNormalized, float speed, bool rotate, bool lerp) override;

    ::FighterState FighterState() const;
    /// Ignored while the unit is dead, unless forced.
    virtual void SetFighterState(::FighterState state, bool force = false);

    /// The units that an effect of this unit reaches.
    List<Ref<FightRole>> GetTargets(RPG::EFTarget kind);

    // The animator's reports: a state was left, or has reached its timed point.
    virtual void AnimationComplete(AnimEventType eventType, int arg);
    virtual void AnimationTimeAction(AnimEventType eventType, int arg);

    // Damage

    /// What this unit's hit is worth before the formula.
    virtual DamageData GetDamage(Ref<FightRole> targetr);
    virtual DamageData GetDamage(Ref<Damagable> targetr);

    /// The damage formula. It reports misses and critical hits and deals reflected damage; the result is the
    /// caller's to apply.
    static DamageData DamageCompute(DamageData damageData, Ref<FightRole> resleaser, Ref<FightRole> targetr);
    /// The share of damage that the squad is spared while it defends.
    static float SoldierDamageReduceArgCompute();

    /// Takes (record, releaser, target) and may change the record. Every hook gets a copy of the same record,
    /// and the last one that changes its copy wins.
    using DamageHooks = Event<DamageData&, Ref<FightRole>, Ref<FightRole>>;
    static inline PerRun<DamageHooks> OnDamageComputeFinish;

    /// The attacker's `damagable` has run into this unit's `otherDamagable`.
    virtual void OnHurt(Ref<Damagable> damagable, const Collision& collision, Ref<Damagable> otherDamagable);
    virtual void OnHurt(Ref<ProjectileBase> pb, Ref<Damagable> otherDamagable);
    /// Takes a finished hit. `hitDir` points from the attacker to this unit, and `releaser` may be empty.
    virtual void OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) = 0;

    /// Heals up to the maximum, with a floating number.
    void AddCurrentHp(int value);

    /// Throws the unit back at that velocity. Ignored, without a call of `finishAct`, within 0.2 s of the
    /// last knock-back and by a waiting recruit.
    Task HitBack(Vec3 backSpeed, Action finishAct = {});

    // Overrides start these without awaiting them.
    virtual Task Die(Ref<FightRole> releaser);
    virtual Task Rebirth();

    void OnCreate() override;
    void OnEnable() override;

    bool CanAim = true;
    std::string DiedSound;
    /// Attackers add it to their reach.
    float bodySize = 2;
    /// Enemies prefer the unit with the highest.
    int HateLevel = 0;
    Ref<FightRoleObj> roleObj;
    /// The save level.
    int Level = 1;
    /// Either may be absent.
    Ref<LocalAvoidance> RVOCtrl;
    Ref<AnimatorEvent_Receiver> animatorEvent_Receiver;
    /// Every hit box of the unit, active or not.
    List<Ref<Damagable>> attackColls;
    Ref<ActionFSM> FSM;
    Event<AnimEventType, int> AnimationCompleteAct;
    Event<AnimEventType, int> AnimationTimeActionAct;
    Vec3 movementDelta;
    /// The game time before which a knock-back is ignored.
    float canBeHitBackTimer = 0;

protected:
    /// `onChange` hears the old total and the new, from the first change on.
    void AddAttribute(RPG::AttributeType type, float start, Handler<float, float> onChange = {});
    /// Goes to `attack` when the squad can fight, and else to `move`.
    void FollowSquadOrder();

private:
    void CreateBaseAttributes();
    void TakeReflection(Ref<FightRole> from, int change);
    void AnnounceHealth();
    void SinkAway();
    void SetBodyAlive(bool alive);

    /// The bodies that are not kinematic in the template.
    List<Ref<RigidBody>> dynamicBodies;
};

/// Lets a scene's events reach the unit on its object.
class FightRoleHandler final : public Component {
public:
    void OnCreate() override;

    Ref<FightRole> role;
};

/// A thing on the map that answers one kind of damage with an event. It loses no health.
class Map_FightRole final : public FightRole {
public:
    using FightRole::OnHurt;
    void OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) override;

    DamageType EffectedDamageType = DamageType::normal;
    WiredEvent<> OnHurtEvent;
};
