// A fighter's attributes, state and targets. Its hits and its death are in fight_role_damage.cpp.

#include "game/units/fight_role.h"

#include "engine/audio/sound.h"
#include "engine/content/enum_name.h"
#include "engine/content/reflect.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/physics/rigid_body.h"
#include "game/core/arg_table.h"
#include "game/rpg/attribute.h"
#include "game/units/animator_events.h"
#include "game/units/damagable.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/fight_action.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"

namespace {

using Units = List<Ref<FightRole>>;

// Turns an empty reference into an empty list, so that the lists from GetTargets hold no empty
// entries.
Units AtMostOne(Ref<FightRole> unit) {
    return unit ? Units{unit} : Units{};
}

/// In squad order. With a kind, only those whose save key contains it.
Units Soldiers(std::string_view kind = {}) {
    Units found;
    const Ref<Team> squad = Hero::Squad();
    if (!squad) return found;
    for (const Ref<Solider>& soldier : squad->roles) {
        // Without a kind the asset is not read at all, so soldiers that have none yet are still
        // found.
        if (soldier && (kind.empty() || ContainsText(soldier->roleObj->saveKey, kind)))
            found.push_back(soldier);
    }
    return found;
}

Ref<FightRole> MostHurtSoldier() {
    Ref<FightRole> worst;
    // Starting at a full share with a strict comparison means that an unhurt squad gives no one.
    // Of two soldiers at 30 of 100 and 60 of 200, the first in squad order is kept.
    float lowestShare = 1;
    for (const Ref<FightRole>& soldier : Soldiers()) {
        const float share = soldier->Total(AttributeType::CurrentHp) / soldier->Total(AttributeType::MaxHp);
        if (share < lowestShare) {
            lowestShare = share;
            worst = soldier;
        }
    }
    return worst;
}

Ref<FightRole> AttackTargetOf(Ref<FightRole> unit) {
    // A unit on the hero's side takes the enemy under the aim marker; any other takes the target
    // of its own skill logic. Either source may be absent, which gives no target.
    if (unit.As<HomanFightRole>()) {
        const Ref<AimTarget> marker = AimTarget::It();
        return marker ? marker->TargetEnemy() : nullptr;
    }
    const Ref<EnemyAction_FightWithSkills> brain = unit->GetComponent<EnemyAction_FightWithSkills>();
    return brain ? brain->attackTarget : nullptr;
}

} // namespace

void FightRole::OnCreate() {
    RoleBase::OnCreate();
    FSM = GetComponent<ActionFSM>();
    if (FSM) FSM->Init();

    attackColls = GetComponentsInChildren<Damagable>(Search::IncludeInactive);
    for (const Ref<Damagable>& box : attackColls) box->Init(this);
    for (const Ref<RigidBody>& body : GetComponentsInChildren<RigidBody>(Search::IncludeInactive)) {
        // Noted at creation, so the list keeps the bodies that started out dynamic even if their
        // kinematic setting changes later.
        if (!body->IsKinematic()) dynamicBodies.push_back(body);
    }
    RVOCtrl = GetComponent<LocalAvoidance>();
    CreateBaseAttributes();
}

void FightRole::OnEnable() {
    animatorEvent_Receiver = GetComponent<AnimatorEvent_Receiver>();
    if (animatorEvent_Receiver) animatorEvent_Receiver->Init();
}

void FightRole::CreateBaseAttributes() {
    // Keeps the health bar's share when the maximum changes: 50 of 100 becomes 100 of 200. It
    // reads the current health, so CurrentHp is added before MaxHp.
    const Handler<float, float> keepShareOfHealth(this, [this](float oldMax, float newMax) {
        SetCurrentHealth(ToInt(static_cast<float>(currentHealth()) / oldMax * newMax));
    });
    AddAttribute(AttributeType::CurrentHp, 100);
    AddAttribute(AttributeType::MaxHp, 100, keepShareOfHealth);
    AddAttribute(AttributeType::Atk, 0);
    AddAttribute(AttributeType::AtkSpeed, 1, {this, [this](float, float) { SetAttackSpeed(); }});
    AddAttribute(AttributeType::MoveSpeed, 0);
    AddAttribute(AttributeType::Defense, 0);
    AddAttribute(AttributeType::Crit, 0);
    AddAttribute(AttributeType::CritDamage, 1.5f);
    AddAttribute(AttributeType::CritDefense, 0);
    AddAttribute(AttributeType::Miss, 0.05f);
    AddAttribute(AttributeType::ReflectDamage, 0);
    AddAttribute(AttributeType::FinallyDamageAdd, 0);
}

void FightRole::AddAttribute(AttributeType type, float start, Handler<float, float> onChange) {
    // The handler is moved into the attribute, and an empty one selects the constructor without a
    // handler.
    roleAttributes->AddAttribute(
        type, onChange ? MakeShared<Attribute>(start, std::move(onChange)) : MakeShared<Attribute>(start));
}

void FightRole::Init(Ref<FightRoleObj> obj) {
    roleObj = obj;
    UpdateProperty();
}

void FightRole::UpdateProperty() {
    if (!roleObj) return;
    Level = PlayerDatas::It().SoldierDatas->Get(roleObj->saveKey).level;
    // The tier gives the starting values and the growth per level, both used by every call of
    // `grow` below.
    const FightRoleObj& tier = *roleObj->GetCurrentLevelObj(Level);
    // The level grows on past the last tier, and a saved one may be anything.
    const std::int64_t gained = std::int64_t{roleObj->SaveLevel_ToCurrentLevel(Level)} - 1;
    // Because `gained` has 64 bits, whole-number growth is multiplied in 64 bits before it becomes
    // a float. A tier with 100 health and 20 per level gives 160 when `gained` is 3.
    const auto grow = [&](AttributeType type, auto first, auto perLevel) {
        roleAttributes->Item(type)->SetBase(static_cast<float>(first + perLevel * gained));
    };

    grow(AttributeType::MaxHp, tier.Hp, tier.HpAdd);
    // Must follow the new maximum, which it reads. A unit at exactly zero is filled up; for any
    // other, the handler on MaxHp has already scaled the health.
    if (Total(AttributeType::CurrentHp) == 0) SetCurrentHealth(ToInt(Total(AttributeType::MaxHp)));
    grow(AttributeType::Atk, tier.Attack, tier.AttackAdd);
    grow(AttributeType::AtkSpeed, tier.AtkSpd, tier.AtkSpdAdd);
    roleAttributes->Item(AttributeType::MoveSpeed)->SetBase(tier.MoveSpeed);
    grow(AttributeType::Defense, tier.Defense, tier.DefenseAdd);
    grow(AttributeType::Crit, tier.CritP, tier.CritPAdd);
    grow(AttributeType::CritDamage, tier.CritValue, tier.CritValueAdd);
    grow(AttributeType::CritDefense, tier.CriteDefense, tier.CriteDefenseAdd);
    grow(AttributeType::Miss, tier.Miss, tier.MissAdd);
    // The attribute's handler hears only changes, so this call also gives the animator a speed
    // that has stayed at its starting value.
    SetAttackSpeed();
}

void FightRole::SetAttackSpeed() {
    if (animator) animator->SetFloat("atk_speed", Total(AttributeType::AtkSpeed));
}

void FightRole::Move(Vec3 moveDir_unNormalized, float speed, bool rotate, bool lerp) {
    Vec3 direction = moveDir_unNormalized;
    if (speed > 0 && RVOCtrl) {
        RVOCtrl->SetTarget(Position() + direction, speed, speed);
        movementDelta = RVOCtrl->ProposeMove(Time::Delta());
        // Avoidance changes the heading alone, and the caller's length is kept. An input of length
        // 3 with a proposed step of (0, 0, 0.1) becomes (0, 0, 3).
        direction = Normalize(movementDelta) * Magnitude(direction);
    }
    RoleBase::Move(direction, speed, rotate, lerp);
}

FighterState FightRole::FighterState() const {
    return FSM->currentState();
}

void FightRole::SetFighterState(::FighterState state, bool force) {
    // With `force` the current state is not even read, which is how a dead unit can leave `died`.
    // Otherwise the call has no effect on it and gives no sign of that.
    if (force || FighterState() != FighterState::died) FSM->ChangeState(state);
}

void FightRole::FollowSquadOrder() {
    const Ref<Team> squad = Hero::Squad();
    // A missing squad counts as one that cannot fight, so the unit moves.
    SetFighterState(squad && squad->CanFight() ? FighterState::attack : FighterState::move);
}

void FightRole::AnimationComplete(AnimEventType eventType, int arg) {
    AnimationCompleteAct.Raise(eventType, arg);
}

void FightRole::AnimationTimeAction(AnimEventType eventType, int arg) {
    AnimationTimeActionAct.Raise(eventType, arg);
}

List<Ref<FightRole>> FightRole::GetTargets(EFTarget kind) {
    switch (kind) {
        case EFTarget::self: return {this};
        // What this means depends on the unit: see AttackTargetOf. The result has one entry or
        // none.
        case EFTarget::attackTarget: return AtMostOne(AttackTargetOf(this));
        case EFTarget::hero: return AtMostOne(Hero::Instance());
        case EFTarget::allSoldier: return Soldiers();
        case EFTarget::Soldier_Archer: return Soldiers(ArgTable::ArcherKey);
        case EFTarget::Soldier_Spearman: return Soldiers(ArgTable::SpearmanKey);
        case EFTarget::leastHealthSoldier: return AtMostOne(MostHurtSoldier());
        // Empty on purpose and without an error, unlike the kinds that reach the default below.
        case EFTarget::system: return {};
        case EFTarget::team: {
            Units team = Soldiers();
            // The hero comes after the soldiers, and a missing hero leaves the soldiers alone in
            // the list.
            if (const Ref<Hero> hero = Hero::Instance()) team.push_back(hero);
            return team;
        }
        default: Log::Error(FormatText("作用目标类型{0}未实现", EnumName(kind))); return {};
    }
}

void FightRoleHandler::OnCreate() {
    role = GetComponent<FightRole>();
}

void Map_FightRole::OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) {
    // Any other type is dropped without a trace. The amount of damage and the releaser play no
    // part.
    if (damage.damageType == EffectedDamageType) OnHurtEvent.Raise();
}

REFLECT(FightRole, RoleBase) {
    FIELDS(CanAim, bodySize, HateLevel);
    MARKED_FIELDS(SoundNameMark, DiedSound);
    METHODS(AnimationComplete, AnimationTimeAction);
}

// `role` is not listed because OnCreate looks it up on the same object.
REFLECT(FightRoleHandler, Component) {}

REFLECT(Map_FightRole, FightRole) {
    FIELDS(EffectedDamageType, OnHurtEvent);
}
