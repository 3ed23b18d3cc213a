#pragma once

#include "game/prelude.h"

class InteractiveItem;
class ItemObj;
class Map_Chest;
class MapChestConfig;

/// The gatherables of one item and one group, of which only a share stands at any time.
struct WildResourceConfig {
    bool Accepts(const InteractiveItem& item) const;
    /// Shows the pool's share: the heaviest members, and among equals a random choice.
    void AwakeSpawn();
    /// Makes up for a spent member with another that is out of the hero's sight, if there is one.
    void OneHide(Ref<InteractiveItem> item);

    Ref<ItemObj> itemObj;
    int GroupID = 0;
    float SpawnRatio = 0;
    List<Ref<InteractiveItem>> interactiveItems;
};

/// The respawn pools of a map, for gatherables and chests. Nothing of them is saved.
class WildResourceMgr final : public Component {
public:
    static Ref<WildResourceMgr> It();

    void AddItem(Ref<InteractiveItem> item);
    void ItemHide(Ref<InteractiveItem> item);
    void AddItem(Ref<Map_Chest> chest);
    void ItemHide(Ref<Map_Chest> chest);

    void OnCreate() override;
    void OnStart() override;

    List<WildResourceConfig> wildResourceConfigs;
    List<Shared<MapChestConfig>> mapChestConfigs;

private:
    Routine SpawnOnceAllHaveJoined();
};
