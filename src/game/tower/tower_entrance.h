#pragma once

#include "game/tower/tower_data.h"
#include "game/ui/loop_list.h"
#include "game/ui/popup_panel.h"

class FuncButton;
class ItemGridContent;
class ItemUI_mini;
class PublishPanel;
class RewardAdsButton;
class StatsItem;
class TowerKeyExchangeContent;

/// The tower's entrance, inside a dialog: the best floor, the chests, the keys, and what is to become of a
/// run that was interrupted.
class TowerSelectContent final : public UIBase {
public:
    void Init();
    void RefreshView() override;
    /// Scrolls to the first chest that is still closed.
    void ToNextAwardItemShow();
    /// Asks whether to resume the run or end it.
    void ContinueLastGamePanel();
    Task ExchangeKeyItemFunc();
    /// Without a key it offers the exchange instead.
    void EnterTowerFunc();

    void OnStart() override;
    /// Saves the run.
    void OnDestroy() override;

    Ref<TowerDataObj> towerDataObj;
    /// Counts the keys.
    Ref<StatsItem> expandItem;
    Ref<Button> statAddBtn;
    Ref<Text> titleT;
    Ref<Text> levelT;
    Ref<Image> Icon;
    Ref<ScrollView> awardListScrollRect;
    Ref<LoopListContent> awardList;
    Ref<TowerKeyExchangeContent> TowerKeyExchangeContentPrefab;
    Shared<PlayerDatas::TowerSaveData> towerSaveData;
    List<TowerDataObj::LevelAwardData> awardDatas;
    /// Shown while the next chest can be opened.
    Ref<SceneObject> canAwardEffectGo;

private:
    void EndInterruptedRun() const;

    Ref<PublishPanel> dialog;
};

/// One of the entrance's chests.
class TowerSelectContent_LoopItem final : public LoopListItem {
public:
    void Init(Ref<LoopListContent> list) override;
    void UpdateData(int index, const std::any& data) override;
    /// Opens the chest if it is earned, and else shows what it holds.
    void ShowAwardContent();

    void OnStart() override;

    Ref<Button> button;
    Ref<Image> icon;
    Ref<Sprite> closedSpr;
    Ref<Sprite> openedSpr;
    Ref<Text> levelT;
    Ref<TowerSelectContent> towerSelectContent;
    TowerDataObj::LevelAwardData awardData;

private:
    void Redraw() const;
};

/// The two ways to a key, each of which can be taken a few times a day.
class TowerKeyExchangeContent final : public UIBase {
public:
    /// For resources.
    struct LeftData {
        /// The timer that counts the day's uses.
        static inline const std::string saveKey = "TowerKeyExchange_WithItem";

        void Show(Ref<TowerKeyExchangeContent> view, Ref<FuncButton> button);
        void OnBuyFunc() const;

        Ref<ItemObj> awardObj;
        Ref<Button> exchangeBtn;
        Ref<ItemUI_mini> awardItem;
        /// One cell for each entry of the cost.
        List<Ref<ItemUI_mini>> expandItems;
        List<PlayerDatas::ItemCountData> expandData;
        int canUseCount = 1;
        Ref<TowerKeyExchangeContent> content;
    };

    /// For a video.
    struct RightData {
        static inline const std::string saveKey = "TowerKeyExchange_WithAds";

        void Show(Ref<TowerKeyExchangeContent> view, Ref<RewardAdsButton> adsButton);
        void UpdateCount(Ref<RewardAdsButton> adsButton) const;
        void OnBuyFunc() const;

        Ref<ItemObj> awardObj;
        Ref<ItemUI_mini> awardItem;
        Ref<Text> leftCountT;
        int canUseAdsCount = 3;
        Ref<TowerKeyExchangeContent> content;
    };

    /// Closes the dialog around it.
    void Close() const;

    LeftData left;
    RightData right;
};

/// What a run has come to: its floors and its gains. It is never opened; it shows from its creation on.
class TowerEndContent final : public PopupPanel {
public:
    using PopupPanel::Init;

    /// Reads the run, so call it before that is cleared. The button runs the action and closes the panel.
    void Init(Action okBtnClick);

    Ref<Text> titleT;
    Ref<Text> levelT;
    Ref<Text> maxLevelT;
    Ref<ItemGridContent> ItemGrid;
    List<Ref<ItemBaseObj>> excludeShow;
    Ref<Button> OkBtn;

private:
    List<PlayerDatas::ItemCountData> Gains() const;
};
