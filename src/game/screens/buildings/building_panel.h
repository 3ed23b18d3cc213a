#pragma once

#include "game/core/all_enums.h"
#include "game/rpg/level_up_data.h"
#include "game/ui/popup_panel.h"

class BuildingObj;
class ItemUI_mini;
class UpgradeContent;

/// Lists what a building's levels grant: how much of each the player has, and what the next level adds.
class BuildingPropsContent final : public UIBase {
public:
    /// Finds the step's first award of an item.
    static bool GetAwardItem(Ref<ItemBaseObj> obj, const LevelUpData& levelData,
                             PlayerDatas::ItemCountData& itemData);

    void Init(AllEnums::BuildID id, Ref<BuildingObj> definition);
    void RefreshView() override;

    Ref<Text> nameT;
    Ref<SceneObject> ItemsContent;
    Ref<ItemUI_mini> itemUI_MiniPrefab;
    List<Ref<ItemUI_mini>> items;

private:
    AllEnums::BuildID buildID{};
    Ref<BuildingObj> levelsConfig;
};

/// The panel of a building that has levels. The hero stands still while it is open.
class BuildingPanel : public PopupPanel {
public:
    void RefreshView() override;
    void Init() override;
    void Open(bool refresh) override;
    void Close() override;

    /// Offers the next level, if there is one.
    void TryShowUpgradeContent();
    /// Once the panel has closed, tells the chief of a grown tribe to allot the new people.
    Task TryShowTribeUpgradeTipsPanel();

    AllEnums::BuildID buildID{};
    /// Optional, like the next two.
    Ref<::UpgradeContent> UpgradeContent;
    Ref<BuildingPropsContent> PropsContent;
    Ref<Text> titleT;

protected:
    void ShowLevelInTitle() const;

    Ref<BuildingObj> buildingObj;

private:
    void LevelUp(int shownLevel);

    /// Calls made during one opening share a tip.
    bool tipWaits = false;
};

/// The tribe centre's panel. Closing it at level 2 marks the map's special chest as revealed.
class TribeCenterPanel final : public BuildingPanel {
public:
    static void SperChestCheck();
    /// The saved mark of the current map. It is written on first use.
    static AutoSaveData<bool> SperChestShown();

    void RefreshView() override;
    void Close() override;

    /// Whether this run has set the mark, on whichever map.
    static inline PerRun<bool> chestExist{false};
};
