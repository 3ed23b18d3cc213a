#pragma once

#include "game/tower/tower_data.h"
#include "game/ui/tab_control.h"
#include "game/ui/ui_base.h"

class FuncButton;
class PublishPanel;
class StatsItem;
class TowerManager;
class TowerShopContent;

/// The stall that some floors end with. It keeps its dialog, so a second visit finds the same offers.
class TowerShop final : public Component {
public:
    void OpenPanel();

    void OnTriggerEnter(Ref<Collider> other) override;
    void OnFrame() override;
    void OnDestroy() override;

    Ref<TowerShopContent> shopContentPrefab;
    Ref<PublishPanel> panel;
};

/// The stall's four offers, each of which can be bought once.
class TowerShopContent final : public UIBase {
public:
    static constexpr int OfferCount = 4;

    /// The tab of one offer.
    struct ItemUIData {
        Ref<TabToggle> tabToggle;
        Ref<Image> icon;
        Ref<CanvasGroup> Cg;
        TowerDataObj::ShopData shopData;
    };

    struct ShopMessage {
        /// Into the tower's goods.
        int index = 0;
        bool isBuyed = false;
    };

    /// What the run's affixes do to the prices.
    struct TowerShopSperData {
        bool firstRefreshFree = false;
        float shopBuyDiscount = 0;
    };

    void Init(Ref<TowerManager> manager, Ref<FuncButton> buy, Ref<FuncButton> refresh);
    /// Draws new offers.
    void RefreshFunc();
    void RefreshView() override;
    void RefreshSelectedItem();
    /// Of the selected offer, before any discount.
    int GetPrice() const;
    int GetRefreshPrice() const;
    void OnBuyBtnClick();
    void OnRefreshBtnClick();

    Ref<TabControl> tabControl;
    Ref<SceneObject> itemPrefab;
    Ref<Text> descT;
    /// Counts the currency.
    Ref<StatsItem> expandObjItem;
    Ref<FuncButton> buyBtn;
    Ref<FuncButton> refreshBtn;
    Ref<TowerManager> towerManager;
    int shopRefreshCount = 0;
    TowerShopSperData ShopSperData;
    List<ItemUIData> itemUIDatas;
    List<ShopMessage> selected;

private:
    const TowerDataObj& Tower() const;
    int DiscountedPrice() const;
    bool RefreshIsFree() const { return shopRefreshCount == 0 && ShopSperData.firstRefreshFree; }
    /// Tells the player when the currency is short.
    bool CanAfford(int price) const;
    void ShowCurrency() const;
    void DimIfBought(int offer) const;
};
