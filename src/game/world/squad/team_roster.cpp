// How the squad is raised from the tribe's people, and how the fallen return to them.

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

Ref<SoldierObj> FindKind(const std::string& saveKey) {
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs) {
        if (kind->saveKey == saveKey) return kind;
    }
    return {};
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
        const Ref<SoldierObj> kind = FindKind(entry->saveKey);
        if (entry->isDeath || !kind) continue;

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
    // kind everybody would raise more soldiers than the tribe has people.
    const List<Ref<SoldierObj>>& kinds = Registry().SoldierObjs;
    int free = player.PeopleCount->Value();
    int soldiers = 0;
    for (int i = 1; i < kinds.Count(); ++i) {
        const int allotted = player.SoldierDatas->Get(kinds[i]->saveKey).pitch_count;
        free -= allotted * FighterStanding(*kinds[i]).NeedPeople();
        soldiers += allotted;
    }
    const Ref<SoldierObj>& first = kinds.front();
    const int need = FighterStanding(*first).NeedPeople();
    const int firstSoldiers = need > 0 ? std::max(0, free) / need : 0;
    player.SoldierDatas->Set(first->saveKey, {.level = player.SoldierDatas->Get(first->saveKey).level,
                                              .pitch_count = firstSoldiers});
    if (roles.Count() != soldiers + firstSoldiers) SoldierPitchChange_ToResetTeam();
}

void Team::OnGameTick() {
    const int now = Utility::CurrentTime();
    PlayerDatas::SoldierRespawnData queue = PlayerDatas::It().PeopleRespawn->Value();
    if (now < queue.next_spawn_time || queue.need_spawn_count <= 0) return;

    // More than one can be due, when the game was closed meanwhile.
    while (--queue.need_spawn_count > 0) {
        queue.next_spawn_time += ArgTable::It().PeopleSpawnTime();
        if (queue.next_spawn_time > now) break;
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
