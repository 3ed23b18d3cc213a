#pragma once

#include "game/ui/ui_base.h"

class ArcherTopUI;
class ItemBaseObj;
class ItemDropEffect2;
class ItemObj;
class MapTitleUI;
class PeopleItemUI;

/// The counter of one item. While the item is full its icon shakes, and a tap leads to the storehouse.
class StatsItem : public UIBase {
public:
    void Init(Ref<ItemObj> obj);
    Ref<ItemObj> itemObj() const { return item; }

    /// With `hasChangeAnim` it counts up to the number.
    void UpdateShow(int count, bool hasChangeAnim);
    /// Shows the saved count.
    void UpdateShow(bool hasChangeAnim);
    /// Writes `currentCount`, with the capacity if the item has one.
    virtual void CountShow();
    void CustomShow(std::string desc);

    void OnStart() override;

    Ref<Button> AddBtn;
    Ref<Image> icon;
    Ref<Text> countT;
    /// Optional.
    Ref<Button> jumpToBtn;
    int currentCount = 0;

private:
    bool IsFull() const;
    void StartShaking();

    Ref<ItemObj> item;
};

/// A tip that storage is full, which leads to the storehouse and goes away by itself.
class ResourceFulledTipContent final : public Component {
public:
    void OnEnable() override { timer = 0; }
    void OnStart() override;
    void OnFrame() override;

    Ref<Button> button;
    float showTime = 10;
    float timer = 0;
};

/// The HUD's top bar: a counter for each item of the map, and those of the people and the soldiers.
class StartTopContent final : public UIBase {
public:
    /// Call it once.
    void Init();
    /// Shows the counters of the current map and, to a young tribe, its title.
    void OnMapChangeUpdateShow();

    Ref<StatsItem> CreateItem(Ref<ItemObj> obj);
    /// Empty when the item has no counter.
    Ref<StatsItem> GetItem(Ref<ItemBaseObj> obj) const;

    /// Does nothing for an item without a counter.
    void UpdateItemShow(Ref<ItemBaseObj> item, bool hasAnim) const;
    void UpdateItemShow(Ref<StatsItem> counter, bool hasAnim) const;
    void UpdateAllItemShow() const;

    /// Sends `count` sprites from a place to the hero, each of which updates the item's counter on arrival.
    /// They show `customUI`, or else the item's icon.
    void CreateItemEnterBagAnim(Ref<ItemObj> obj, Vec3 worldPos, int loadCount, Ref<Sprite> customUI,
                                int count);

    Ref<PeopleItemUI> peopleItem;
    Ref<ArcherTopUI> archerUI;
    /// Stands in the row of counters, whose last child stays the last.
    Ref<StatsItem> itemPrefab;
    Ref<ResourceFulledTipContent> ResourceFulledTips;
    Ref<::MapTitleUI> MapTitleUI;
    /// In order of creation. Counters are only ever hidden.
    List<Ref<StatsItem>> allItems;
    Ref<ItemDropEffect2> ItemDropEffect1Prefab;

private:
    void ShowCounterIfListed(Ref<ItemObj> item);
    void ShowMapTitle() const;
};
