/*
 * Prepares the first map's save record and brings the hero into contact with things on the map.
 */
#include "support/game/village_fixture.h"

#include "game/world/squad/team.h"

Ref<FixableInMap> VillageTest::Ruin(int index) {
    for (const Ref<FixableInMap>& ruin : FindObjectsOfType<FixableInMap>()) {
        if (ruin->Index == index) return ruin;
    }
    throw std::invalid_argument("the map has no ruin " + ToText(index));
}

void VillageTest::SaveAsRepaired(List<int> indexes) {
    const PlayerDatas::MapData record = PlayerDataHelper::GetMapData("1");
    *record.MapFixableIndexs = std::move(indexes);
    // The list was changed through the record's pointer; Set then hands the record back to the
    // save data.
    PlayerDatas::It().MapDatas->Set("1", record);
}

void VillageTest::FillBag(int count) {
    for (const char* item : {"wood", "food", "mineral", "dragonbone"}) SetItemCount(item, count);
}

void VillageTest::Approach(Ref<Component> thing, float distance) {
    // What the soldiers gather there would upset the counts.
    TheHero()->team->canInteractRadius = 0;
    // Starting from afar makes the contact a new one, even if the hero already stood beside the
    // thing.
    PutHeroAt(Clearing);
    RunFrames(3);
    PutHeroAt(thing->Position() + Axis::Back * distance);
    RunFrames(3);
}

void VillageTest::ApproachRuin(int index) {
    // The bridge and the tribe centre need more distance than the other ruins.
    Approach(Ruin(index), index == Bridge ? 6 : index == TribeCentre ? 4.5f : 3.4f);
}
