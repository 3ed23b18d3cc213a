/*
 * Starts a game with a chosen squad and gives tests direct access to its records and targets.
 * StartWith writes the population, allotments and an empty queue inside the callback it hands to
 * StartPlaying, then moves the hero and lets two seconds run. The remaining helpers read or change
 * that same state, or place something for the squad to meet.
 */
#include "support/game/squad_fixture.h"

#include "game/core/utility.h"
#include "game/rpg/attribute.h"
#include "game/units/enemy/enemy.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/items/items.h"

void SquadTest::StartWith(int archers, int spearmen) {
    StartPlaying([=] {
        // The population equals the two allotments, so 3 archers and 2 spearmen make 5 and nobody
        // is left over.
        PlayerDatas::It().PeopleCount->SetValue(archers + spearmen);
        SetKind(Archer, {1, archers});
        SetKind(Spearman, {1, spearmen});
        SetQueue(0, 0);
    });
    PutHeroAt(Clearing);
    RunSeconds(2);
}

int SquadTest::CountIn(FighterState state) {
    int count = 0;
    for (const Ref<Solider>& soldier : Squad().roles) count += soldier->FighterState() == state;
    return count;
}

int SquadTest::Allotted(const std::string& kind) {
    return PlayerDatas::It().SoldierDatas->Get(kind).pitch_count;
}

void SquadTest::SetKind(const std::string& kind, PlayerDatas::SoldierData record) {
    PlayerDatas::It().SoldierDatas->Set(kind, record);
}

PlayerDatas::SoldierRespawnData SquadTest::Queue() {
    return PlayerDatas::It().PeopleRespawn->Value();
}

void SquadTest::SetQueue(int waiting, int secondsToNext) {
    // The save holds a moment, not a delay: at time 1000, 30 seconds to the next is stored as
    // 1030.
    PlayerDatas::It().PeopleRespawn->SetValue({waiting, Utility::CurrentTime() + secondsToNext, 0});
}

Ref<Enemy> SquadTest::PlaceDummy(Vec3 position) {
    const Ref<Enemy> dummy = PlaceEnemy("raptor", position);
    // With its state machine off, the enemy takes no decisions of its own.
    dummy->FSM->SetEnabled(false);
    dummy->roleAttributes->Item(AttributeType::MaxHp)->SetBase(10000);
    return dummy;
}

Ref<InteractiveItem> SquadTest::PlaceGatherable(const std::string& resource, Vec3 position) {
    // Moves an item that the map already has and that still holds something, so a second call for
    // the same resource may return the same one.
    for (const Ref<InteractiveItem>& item : FindObjectsOfType<InteractiveItem>()) {
        if (item->MainItemObj()->saveKey != resource || item->Count <= 0) continue;
        item->Node().SetPosition(position);
        return item;
    }
    throw std::runtime_error("the map has no " + resource);
}

void SquadTest::Hurt(Ref<Solider> soldier, int damage) {
    soldier->OnHurt({}, Axis::Right, soldier->Position(), DamageData::Default(damage));
}
