// How the squad is raised from the tribe's people, and how the fallen return to them.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "game/core/arg_table.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/screens/barracks/fighter_upgrade_content.h"
#include "game/screens/barracks/squad_counters.h"
#include "game/screens/hud/top_bar.h"
#include "game/ui/ui_manager.h"
#include "game/units/elements.h"
#include "game/units/projectile.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/units/soldier/soldier_revival.h"
#include "game/world/squad/team.h"

namespace {

/// A hard bound on the squad, so that a save that claims an absurd allotment cannot keep the game raising
/// soldiers for ever. Play reaches 9 people at most (3 to begin with, one for each of the tribe centre's 4
/// levels and 2 from the tower's floor awards), a soldier needs one person or more, the formation has 53
/// places and a tower run recruits a few dozen: 1000 is far above all of them.
constexpr std::int64_t LargestSquad = 1000;

[[noreturn]] void RefuseSquadOf(std::int64_t count) {
    throw std::out_of_range(
        FormatText("the squad cannot have {0} soldiers, {1} at most", count, LargestSquad));
}

Ref<SoldierObj> FindKind(const std::string& saveKey) {
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs) {
        if (kind->saveKey == saveKey) return kind;
    }
    return {};
}

bool RaisedInTower(const Shared<PlayerDatas::TowerSaveData::SoldierData>& entry) {
    return !entry->isDeath && FindKind(entry->saveKey);
}

/// How many soldiers a rebuild would raise now, in whichever mode the game is.
std::int64_t SoldiersToRaise() {
    const PlayerDatas& player = PlayerDatas::It();
    if (GameMamager::InTower())
        return std::ranges::count_if(player.TowerData->Value()->soldierDatas, RaisedInTower);

    std::int64_t total = 0;
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs)
        total += std::max(0, player.SoldierDatas->Get(kind->saveKey).pitch_count);
    return total;
}

/// Empty for no element.
Ref<AffixObj> AffixOf(AttackEleType element) {
    const Ref<EleAttackPitch> elements = Utility::GetSingleSobj<EleAttackPitch>();
    switch (element) {
        case AttackEleType::Fire: return elements->fire.affixObj;
        case AttackEleType::Ice: return elements->ice.affixObj;
        case AttackEleType::Thunder: return elements->thunder.affixObj;
        default: return {};
    }
}

void RedrawPopulation() {
    UIManager::It()->StartTopContent->peopleItem->UpdateShow();
}

} // namespace

Ref<Solider> Team::CreateSolider(Ref<SoldierObj> initobj, Vec3 pos) {
    const int level = PlayerDatas::It().SoldierDatas->Get(initobj->saveKey).level;
    const Ref<SceneObject> figure =
        Instantiate(initobj->GetCurrentLevelObj(level)->prefab, pos, Quat{}, Node().Parent());
    figure->SetActive(true);
    figure->SetName("soldier_" + ToText(roles.Count()));

    const Ref<Solider> soldier = figure->GetComponent<Solider>();
    soldier->team = this;
    soldier->Init(initobj);
    return soldier;
}

void Team::SoldierPitchChange_ToResetTeam() {
    // Refused before anything changes, so the squad stays as it was and the save keeps its values.
    if (const std::int64_t count = SoldiersToRaise(); count > LargestSquad) RefuseSquadOf(count);

    List<Ref<Solider>> dismissed = std::exchange(roles, {});
    act_Interacts.clear();
    if (GameMamager::InTower()) {
        RaiseTowerSoldiers();
    } else {
        RaiseAllottedSoldiers();
    }
    Utility::DestroyList(dismissed);

    ResetSoliderStandPoint();
    RedrawPopulation();
    OnTeamCountChange.Raise();
}

void Team::RaiseAllottedSoldiers() {
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs) {
        const int allotted = PlayerDatas::It().SoldierDatas->Get(kind->saveKey).pitch_count;
        for (int place = 0; place < allotted; ++place)
            AddSolider(CreateSolider(kind, Position() + StandPoint(place)));
    }
}

void Team::RaiseTowerSoldiers() {
    int place = 0;
    for (const auto& entry : PlayerDatas::It().TowerData->Value()->soldierDatas) {
        if (!RaisedInTower(entry)) continue;
        const Ref<SoldierObj> kind = FindKind(entry->saveKey);

        const Ref<Solider> soldier = CreateSolider(kind, Position() + StandPoint(place++));
        // Nobody is revived in the tower.
        Destroy(soldier->GetComponent<SoldierAct_Death>());
        if (const Ref<AffixObj> affix = AffixOf(entry->eleType)) soldier->Recruit(affix);
    }
}

void Team::ResetTeamSoldiers() {
    act_Interacts.clear();
    Utility::DestroyList(roles);
}

void Team::SoldierCountUpdate() {
    PlayerDatas& player = PlayerDatas::It();
    player.PeopleRespawn->SetValue({.need_spawn_count = 0,
                                    .next_spawn_time = Utility::CurrentTime(),
                                    .total_death_count = player.PeopleRespawn->Value().total_death_count});

    // The people whom the player has not given to another kind become soldiers of the first. Giving the first
    // kind everybody would raise more soldiers than the tribe has people. The sums are wide, since a save may
    // hold any counts.
    const List<Ref<SoldierObj>>& kinds = Registry().SoldierObjs;
    std::int64_t free = player.PeopleCount->Value();
    std::int64_t soldiers = 0;
    std::int64_t raised = 0;
    for (int i = 1; i < kinds.Count(); ++i) {
        const int allotted = player.SoldierDatas->Get(kinds[i]->saveKey).pitch_count;
        free -= std::int64_t{allotted} * FighterStanding(*kinds[i]).NeedPeople();
        soldiers += allotted;
        raised += std::max(0, allotted);
    }
    const Ref<SoldierObj>& first = kinds.front();
    const int need = FighterStanding(*first).NeedPeople();
    const std::int64_t firstSoldiers = need > 0 ? std::max<std::int64_t>(0, free) / need : 0;
    // A count that the save cannot hold is a squad far too large to raise, and is refused as the rebuild
    // would refuse it, before it is stored.
    if (firstSoldiers > std::numeric_limits<int>::max()) RefuseSquadOf(raised + firstSoldiers);
    player.SoldierDatas->Set(first->saveKey, {.level = player.SoldierDatas->Get(first->saveKey).level,
                                              .pitch_count = static_cast<int>(firstSoldiers)});
    if (roles.Count() != soldiers + firstSoldiers) SoldierPitchChange_ToResetTeam();
}

void Team::OnGameTick() {
    const int now = Utility::CurrentTime();
    PlayerDatas::SoldierRespawnData queue = PlayerDatas::It().PeopleRespawn->Value();
    if (now < queue.next_spawn_time || queue.need_spawn_count <= 0) return;

    // One returns now, and so does each whose turn came while the game was closed. They are worked out rather
    // than counted one by one, since a save can claim any number of them.
    const std::int64_t interval = ArgTable::It().PeopleSpawnTime();
    const std::int64_t due = interval > 0 ? (std::int64_t{now} - queue.next_spawn_time) / interval + 1
                                          : std::int64_t{queue.need_spawn_count};
    const auto returning = static_cast<int>(std::min<std::int64_t>(due, queue.need_spawn_count));
    queue.need_spawn_count -= returning;
    // The last to return takes no turn of its own after it. A turn too long for the clock waits at its end.
    if (interval > 0) {
        const int turns = queue.need_spawn_count > 0 ? returning : returning - 1;
        const std::int64_t next = queue.next_spawn_time + turns * interval;
        queue.next_spawn_time =
            static_cast<int>(std::min<std::int64_t>(next, std::numeric_limits<int>::max()));
    }
    PlayerDatas::It().PeopleRespawn->SetValue(queue);

    while (deathRoles.Count() > queue.need_spawn_count) {
        if (deathRoles.front()) {
            Destroy(deathRoles.front()->Node());
        } else {
            Log::Error("death role 0 : null");
        }
        deathRoles.RemoveAt(0);
    }
    RedrawPopulation();
}

void Team::RemoveBodies() {
    for (const Ref<Solider>& body : std::exchange(deathRoles, {})) Utility::DestroyObjectOf(body);
}
