#pragma once

#include "game/screens/buildings/building_panel.h"
#include "game/ui/tab_control.h"
#include "game/world/buildings/offline_production.h"

class RewardAdsButton;

/// The page on which the player collects the offline production, once or doubled by a video.
class UnlineResourceManagerContent final : public UIBase {
public:
    /// The row of one item.
    struct ItemData : OfflineProduction::Group {
        /// What has been made in so many seconds, up to the capacity.
        float Accrued(int elapsed) const;

        Ref<SceneObject> go;
        Ref<Text> nameT;
        Ref<Text> unlockDescT;
        Ref<Text> sliderValueT;
        Ref<Slider> slider;
        Ref<Image> sliderFg;
        float addSpeed = 0;
        int max = 0;
        /// The buildings for the item on all unlocked maps, repaired or not.
        int buildingTotalCount = 0;
    };

    static constexpr const char* saveKey = OfflineProduction::TimerKey;

    /// Call it once.
    void Init();
    ItemData CreateItemUI(Ref<ItemObj> item) const;
    /// Shows the page and works out each row's figures anew.
    void Open();
    void RefreshView() override;
    /// Collects, and closes the panel.
    void AwardFunc(bool isDouble);

    void OnPhysicsStep() override { RefreshView(); }

    Ref<SceneObject> itemContent;
    /// Its first children are the name, the count of buildings and the icon. A slider holds the amount's
    /// text.
    Ref<SceneObject> itemPrefab;
    Ref<Button> awardBtn;
    Ref<RewardAdsButton> awardAdsBtn;
    /// The items that have a row before any building makes them.
    List<Ref<ItemObj>> initShowTypes;
    Dictionary<Ref<ItemObj>, ItemData> itemdatas;

private:
    void CountBuildingsOnMaps();
};

/// The storehouse's panel: its own page, and the offline production once that has begun.
class GameStoreHousePanel final : public BuildingPanel {
public:
    void RefreshView() override;
    void Init() override;
    void Open(bool refresh) override;

    Ref<SceneObject> content1;
    Ref<UnlineResourceManagerContent> content2;
    Ref<Varn::UI::TabControl> TabControl;
    /// As of the last opening.
    bool UnlineResourceContentIsUnlock = false;

private:
    void OnTabChange(int previous, int current);
};
