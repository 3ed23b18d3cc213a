#pragma once

#include "game/core/all_enums.h"
#include "game/save/player_datas.h"

class ItemObj;

/// The game's questions about the player's state, and its changes to it.
namespace PlayerDataHelper {

inline PlayerDatas& Center() {
    return PlayerDatas::It();
}

// Items

/// An item without a record gets one, from its definition.
PlayerDatas::ItemSaveData GetItem(Ref<ItemObj> obj);
void SetItem(Ref<ItemObj> obj, PlayerDatas::ItemSaveData itemData);
void AddItem(Ref<ItemBaseObj> obj, int count);

bool HasEnoughItem(Ref<ItemObj> obj, int count);
/// Tests each plain item on its own, and skips the other kinds.
bool HasEnoughItems(const List<PlayerDatas::ItemCountData>& allItems);
/// Pays whether there is enough or not, and always gives true.
bool UseItems(const List<PlayerDatas::ItemCountData>& allItems);
/// Cuts the count down to the capacity, and tells whether it had to.
bool CheckItemMax(Ref<ItemObj> obj);

/// Grants every entry, regardless of capacities. With `showUI` a dialog lists what was granted.
void GetAward(const List<PlayerDatas::ItemCountData>& awardItems, bool showUI);

// Buildings and timers. What has no saved value yet is 0.

/// Scales what enemies, gatherables and chests give.
int GetMapLevel();
int GetBuildingLevel(AllEnums::BuildID buildID);
void ChangeBuildingLevel(AllEnums::BuildID buildID, int level);

int GetTimer(const std::string& key);
void SetTimer(const std::string& key, int value);

// Maps

/// Creates the record when it is absent, which unlocks the map.
PlayerDatas::MapData GetMapData(const std::string& sceneName);
/// These two mean the map that holds `go`, or without one the map being loaded or played.
PlayerDatas::MapData GetCurrentMapData(Ref<SceneObject> go = {});
void SetCurrentMapData(PlayerDatas::MapData mapData, Ref<SceneObject> go = {});

} // namespace PlayerDataHelper
