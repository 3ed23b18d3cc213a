#pragma once

#include "game/units/homan_fight_role.h"

class AffixObj;
class SoldierHeadUI;
class SoldierObj;
class Team;

/// One member of the hero's squad. It picks its state from what the hero does; what it does in each state is
/// up to the SoldierActions beside it.
class Solider final : public HomanFightRole {
public:
    /// Call it once `team` is set. Leaves the soldier following, under a health bar.
    void Init(Ref<FightRoleObj> obj) override;
    void UpdateProperty() override;
    /// Takes anew every affix that is meant for the whole squad or for this kind of soldier.
    void AppendAllAffix();

    /// Where the soldier walks to. It is set to the nearest walkable point.
    Vec3 targetPos() const { return _targetPos; }
    void SetTargetPos(Vec3 point);
    void SetTeamOffset(Vec3 offset) { teamOffsetPos = offset; }
    void SeekPath();
    void Transport(Vec3 pos) override;

    using HomanFightRole::OnHurt;
    /// A hit staggers the soldier, who takes no other meanwhile. A waiting recruit takes none at all.
    void OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) override;
    void UpdateHealth(Ref<FightRole> releaser, DamageData damage, Vec3 pos);
    Task Die(Ref<FightRole> releaser) override;
    /// The soldier is back in the squad at once, and gets up a little later.
    Task Rebirth() override;
    /// Joins the squad, as the releaser of the affix.
    void Recruit(Ref<AffixObj> affixObj);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Seconds between path requests.
    float PathfindingSeekRate = 0.1f;
    /// Seconds from one attack to the next at an attack speed of 1. Only the list of attributes reads it.
    float attackAnimTime = 1;
    Ref<SoldierHeadUI> HeadUI;
    /// The tier that the saved level falls in.
    Ref<SoldierObj> currentLevelObj;
    Ref<Team> team;
    /// The soldier's place in the formation, in the squad's space.
    Vec3 teamOffsetPos;
    float recoveryTimer = 0;

private:
    void AddSoldierAttributes();
    void FollowHerosLead();
    void Regenerate();
    void HealAtHome(bool atHome);
    void JoinTeam();
    void ChangeAllotment(int change) const;
    void QueueForReturn() const;
    void MarkFallenInTower() const;

    Vec3 _targetPos;
    Token homeSubscription;
};
