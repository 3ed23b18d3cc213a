/*
 * Runs one squad member: picks its state from the hero's movement and the team's readiness to
 * fight, and keeps its health, affixes and path requests current. A hit passes from OnHurt to
 * UpdateHealth and, once health runs out, to Die. In the tower, death marks an entry of the run;
 * elsewhere it moves the soldier to the team's dead and changes the saved counts, which Rebirth
 * later adjusts back. The frame logic reads the team, the hero and the current tier, so these must
 * be in place before it runs.
 */
#include "game/units/soldier/soldier.h"

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "game/core/arg_table.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/rpg/affix.h"
#include "game/rpg/affix_handler_center.h"
#include "game/screens/head/soldier_head_ui.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/projectile.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier_fighting.h"
#include "game/world/paths/pathfinding_system.h"
#include "game/world/squad/team.h"

namespace {

constexpr float RecoveryInterval = 5;
constexpr float StaggerTime = 0.5f;
constexpr float TowerBodyLifetime = 2.5f;
// Caps the saved count of people waiting when a soldier returns, not when one dies.
constexpr int LongestReturnQueue = 999;

bool Reaches(EFTarget target, SoldierType kind) {
    switch (target) {
        case EFTarget::allSoldier:
        case EFTarget::team: return true;
        case EFTarget::Soldier_Archer: return kind == SoldierType::Arther;
        case EFTarget::Soldier_Spearman: return kind == SoldierType::Spearman;
        // Targets that name no soldiers end here, so their affixes are passed over.
        default: return false;
    }
}

std::string KillerName(Ref<FightRole> killer) {
    const Ref<Enemy> enemy = killer.As<Enemy>();
    // The cast leaves nothing for a killer that is no enemy, and the fixed text then stands in for
    // the key in the death event.
    return enemy && enemy->roleObj ? enemy->roleObj->saveKey : "not is enemy";
}

} // namespace

void Solider::OnCreate() {
    HomanFightRole::OnCreate();
    AddSoldierAttributes();
    if (animator) animator->SetFloat("locomotionSpeed", 1);
    // Paths are requested on a timer rather than each frame, ten times a second at the default
    // 0.1. A new target therefore waits for the next request before it shapes the path.
    CallRepeating(PathfindingSeekRate, PathfindingSeekRate, [this] { SeekPath(); });
    // The token is kept because OnDestroy needs it to end the subscription.
    homeSubscription = Hero::Instance()->AtHome.Subscribe(this, &Solider::HealAtHome);
}

void Solider::AddSoldierAttributes() {
    AddAttribute(AttributeType::FeebleDamageRadio, 1.5f);
    AddAttribute(AttributeType::BackDamageRadio, 1.5f);
    AddAttribute(AttributeType::InteractSpeed, 1, {this, [this](float, float total) {
                                                       if (animator)
                                                           animator->SetFloat("interact_speed", total);
                                                   }});
}

void Solider::Init(Ref<FightRoleObj> obj) {
    HomanFightRole::Init(obj);
    SetFighterState(FighterState::move);

    const Ref<SceneObject> bar = Registry().Get("SoldierHeadUI");
    HeadUI = Instantiate(bar, UIManager::It()->screenItemContent)->GetComponent<SoldierHeadUI>();
    HeadUI->Init(Ref<FightRole>(this), HeadUI->offset);
}

void Solider::UpdateProperty() {
    HomanFightRole::UpdateProperty();
    // Without a description there is no tier to find, and AppendAllAffix reads the tier.
    if (!roleObj) return;
    // Looked up anew because a higher level may fall in the next tier, which has its own Recovery
    // and NeedPeople.
    currentLevelObj = roleObj->GetCurrentLevelObj<SoldierObj>(Level);
    AppendAllAffix();
}

void Solider::AppendAllAffix() {
    auto& proxy = AffixHandlerCenter::It()->Proxy;
    // Cleared first, since this runs again on each property update and rebirth, and the same
    // affixes would otherwise pile up.
    proxy.Remove_ByTargetr(this);
    // Registering can add to the list.
    for (const auto& entry : List(proxy.ReleaserDatas)) {
        if (Reaches(entry.obj->ReleaserType, currentLevelObj->soldierType)) {
            proxy.Register_ByTatgetr(this, entry.obj, entry.value);
        }
    }
}

void Solider::OnDestroy() {
    HomanFightRole::OnDestroy();
    Utility::DestroyObjectOf(HeadUI);
    AffixHandlerCenter::It()->Proxy.Remove_ByTargetr(this);
    // The hero may be gone before the soldier is, and there is then nothing to unsubscribe from.
    if (const Ref<Hero> hero = Hero::Instance()) hero->AtHome.Unsubscribe(homeSubscription);
}

void Solider::OnFrame() {
    HomanFightRole::OnFrame();
    FollowHerosLead();
    Regenerate();
}

// Attack needs a standing hero and a team that can fight; losing either sends the soldier back to
// following. Gathering ends here just when the hero moves. Other states, such as died and
// prostrate, are left for other code to end.
void Solider::FollowHerosLead() {
    const bool heroMoves = Hero::Instance()->IsMoving();
    switch (FighterState()) {
        case FighterState::attack:
            if (heroMoves || !team->CanFight()) SetFighterState(FighterState::move);
            break;
        case FighterState::move:
            if (!heroMoves && team->CanFight()) SetFighterState(FighterState::attack);
            break;
        case FighterState::interacting:
            if (heroMoves) SetFighterState(FighterState::move);
            break;
        default: break;
    }
}

void Solider::Regenerate() {
    if (GameMamager::InTower()) return;
    // The timer pauses here and is not reset: a soldier with 4 s gathered before a fight heals 1 s
    // after it.
    if (FighterState() == FighterState::died || FighterState() == FighterState::attack) return;

    recoveryTimer += Time::Delta();
    if (recoveryTimer < RecoveryInterval) return;
    const float full = Total(AttributeType::MaxHp);
    // With 200 maximum health and a Recovery of 0.05, each tick adds 10, and a soldier at 195
    // stops at 200.
    SetCurrentHealth(
        ToInt(Clamp(static_cast<float>(currentHealth()) + currentLevelObj->Recovery * full, 0, full)));
    recoveryTimer = 0;
}

void Solider::HealAtHome(bool atHome) {
    // The dead are left out because they come back through Rebirth, which also restores their
    // place in the squad and the counts.
    if (atHome && FighterState() != FighterState::died) SetCurrentHealth(ToInt(Total(AttributeType::MaxHp)));
}

void Solider::SetTargetPos(Vec3 point) {
    _targetPos = PathfindingSystem::GetClosestPointOnGraph(point);
}

void Solider::SeekPath() {
    PathfindingSystem::Seek(Node().InstanceId(), Position(), _targetPos);
}

void Solider::Transport(Vec3 pos) {
    HomanFightRole::Transport(pos);
    SetFighterState(FighterState::move);
}

void Solider::OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) {
    // The member function of the same name hides the enum, so the type needs the leading colons
    // here. Before a further pair of colons, as in the next line, lookup skips functions.
    const ::FighterState state = FighterState();
    if (state == FighterState::died || state == FighterState::prostrate || state == FighterState::canRecruit)
        return;

    UIManager::It()->CreateDamageUI(damage, hitPoint);
    // A miss still shows its damage text but neither staggers nor wounds.
    if (damage.isMiss) return;

    // Set before the health changes, so that a deadly hit can go on to replace it with the state
    // of death.
    SetFighterState(FighterState::prostrate);
    Move({}, 0, false, false);
    if (animator) animator->SetTrigger("hurt");
    Node().SetForward(-Flat(hitDir));
    UpdateHealth(releaser, damage, hitPoint);
    CallAfter(StaggerTime, [this] { SetFighterState(FighterState::move); });
}

void Solider::UpdateHealth(Ref<FightRole> releaser, DamageData damage, Vec3 pos) {
    // Damage is added, so a wound carries a negative number: 100 with -30 leaves 70. Saturation
    // keeps an extreme value from wrapping round to the other sign.
    SetCurrentHealth(SaturatingAdd(currentHealth(), damage.Damage));
    if (currentHealth() <= 0) Die(releaser);
}

Task Solider::Die(Ref<FightRole> releaser) {
    // A second call would lower the allotment and queue the same people again.
    if (FighterState() == FighterState::died) co_return;
    HomanFightRole::Die(releaser);

    if (GameMamager::InTower()) {
        MarkFallenInTower();
        Destroy(Node(), TowerBodyLifetime);
    } else {
        // The object is kept, unlike in the tower, because Rebirth brings this same soldier back
        // from the list.
        team->deathRoles.push_back(this);
        ChangeAllotment(-1);
        QueueForReturn();
    }

    ConditionCenter::It().OnTrigger(this, TriggerType::Death);
    AnalyticsMgr::DesignEvent("soldier_death",
                              {{"save_key", roleObj->saveKey}, {"killer_name", KillerName(releaser)}});
    team->SoldierDeath(this);
}

void Solider::ChangeAllotment(int change) const {
    auto& kinds = *PlayerDatas::It().SoldierDatas;
    // This is a copy, so the change counts only once Set writes it back.
    PlayerDatas::SoldierData record = kinds.Get(roleObj->saveKey);
    record.pitch_count = SaturatingAdd(record.pitch_count, change);
    kinds.Set(roleObj->saveKey, record);
}

void Solider::QueueForReturn() const {
    PlayerDatas::SoldierRespawnData queue = PlayerDatas::It().PeopleRespawn->Value();
    // A countdown already running is kept: at time 110, a spawn due at 130 stays, while one that
    // was due at 100 is set afresh from 110.
    const int now = Utility::CurrentTime();
    // The saved counts may stand anywhere, and a full one stays full. A wait too long for the clock, as at
    // the top tribe level, ends at the clock's end.
    if (queue.next_spawn_time < now)
        queue.next_spawn_time = SaturatingAdd(now, ArgTable::It().PeopleSpawnTime());
    // Counted in people, not soldiers: a kind with NeedPeople 3 adds 3 to both counts.
    queue.need_spawn_count = SaturatingAdd(queue.need_spawn_count, currentLevelObj->NeedPeople);
    queue.total_death_count = SaturatingAdd(queue.total_death_count, currentLevelObj->NeedPeople);
    PlayerDatas::It().PeopleRespawn->SetValue(queue);
}

// The run tells its soldiers apart by their arrows alone. The mark reaches the store with the run's next
// save.
void Solider::MarkFallenInTower() const {
    const Ref<SoldierAct_ArcherFighting> archery = GetComponent<SoldierAct_ArcherFighting>();
    if (!archery) return;
    for (const auto& entry : PlayerDatas::It().TowerData->Value()->soldierDatas) {
        // Entries with the same arrows are interchangeable, so the first living one is marked.
        // Skipping the dead lets a second such death mark the next entry.
        if (entry->isDeath || entry->eleType != archery->Projectile->eleType) continue;
        entry->isDeath = true;
        return;
    }
}

Task Solider::Rebirth() {
    if (FighterState() != FighterState::died) co_return;
    HomanFightRole::Rebirth();

    // Off the list of the dead before JoinTeam puts the soldier among the living, so that it does
    // not stand in both.
    team->deathRoles.Remove(this);
    // Affixes came and went while the soldier was out of the squad.
    AppendAllAffix();
    JoinTeam();
    ChangeAllotment(+1);

    // Takes back what the death queued: 5 waiting less 3 leaves 2, while 2 less 3 stops at 0. The
    // total of deaths is not lowered.
    PlayerDatas::SoldierRespawnData queue = PlayerDatas::It().PeopleRespawn->Value();
    // Wide, since the saved count may lie anywhere.
    queue.need_spawn_count = static_cast<int>(Clamp<std::int64_t>(
        std::int64_t{queue.need_spawn_count} - currentLevelObj->NeedPeople, 0, LongestReturnQueue));
    PlayerDatas::It().PeopleRespawn->SetValue(queue);
}

void Solider::Recruit(Ref<AffixObj> affixObj) {
    AffixHandlerCenter::It()->Proxy.Register_ByReleaser(this, affixObj, 0);
    SetFighterState(FighterState::move);
    JoinTeam();
}

void Solider::JoinTeam() {
    team->AddSolider(this);
    // Comes after the soldier is added, so that the new places take it into account.
    team->ResetSoliderStandPoint();
}

REFLECT(Solider, HomanFightRole) {
    FIELDS(PathfindingSeekRate, attackAnimTime);
    type.Check([](const Solider& self, const ReportMistake& report) {
        if (self.attackAnimTime <= 0) report("attackAnimTime must be above 0");
    });
}
