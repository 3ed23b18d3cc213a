#pragma once

// What the player sees during a run.

#include "game/tower/tower_data.h"
#include "game/ui/popup_panel.h"

class RewardAdsButton;
class Solider;
class TowerManager;

/// The row of one run affix: what it does at its level, and to whom.
class TowerAffixListItem final : public UIBase {
public:
    void Init(const AffixObj::AffixValueData& affix);
    void AddLevel(int levels);
    void CreateTargetIconFunc(EFTarget target) const;
    void CreateTargetIcon(Ref<Sprite> icon) const;

    Ref<Image> mainIcon;
    Ref<Text> descT;
    Ref<Text> levelT;
    Ref<SceneObject> targetContent;
    Ref<Image> targetIconPrefab;
    AffixObj::AffixValueData towerAffix;
    int level = 0;
};

/// Pick one of three run affixes. A video draws three others, once. The game is paused meanwhile.
class TowerAffixSelectPanel final : public PopupPanel {
public:
    struct ItemUI {
        Ref<SceneObject> go;
        Ref<Button> button;
        Ref<Image> icon;
        Ref<Text> descT;
    };

    using PopupPanel::Init;

    /// `onPick` gets an index into the tower's affixes.
    void Init(Ref<TowerManager> manager, Handler<int> onPick);
    void RefreshView() override;
    void Open(bool refresh) override;
    void Close() override;

    /// Lies hidden among its copies, and carries a button.
    Ref<TowerAffixListItem> TowerAffixListItemPrefab;
    List<Ref<TowerAffixListItem>> Items;
    List<ItemUI> itemUIs;
    Ref<RewardAdsButton> adsButton;
    Ref<TowerManager> towerManager;
    List<int> indexs;
    Handler<int> selectIndexCall;

private:
    void Reroll();
};

/// The affixes that the run has picked, each once with its level.
class TowerAffixListContent final : public UIBase {
public:
    void Init(Ref<TowerManager> towerManager);

    Ref<SceneObject> content;
    Ref<TowerAffixListItem> itemPrefab;
    /// Optional. Shown while there are none.
    Ref<SceneObject> NullItemGo;
    /// Entries of the tower that are equal in every field share a row.
    List<std::pair<TowerDataObj::TowerAffix, Ref<TowerAffixListItem>>> affixUIs;

private:
    TowerAffixListItem& RowOf(const TowerDataObj::TowerAffix& entry);
};

/// Choose the element of a recruit's arrows. The game is paused meanwhile.
class TowerSoldierAttrSelectPanel final : public PopupPanel {
public:
    struct ItemData {
        Ref<AffixObj> affixObj;
        Ref<Image> img;
        Ref<Button> btn;
        Ref<Text> titleT;
        Color titleColor;
    };

    void Init() override;
    void Open(bool refresh) override;
    void Close() override;

    List<ItemData> itemDatas;
    /// Set it before opening.
    Ref<Solider> targetSoldier;

private:
    void Choose(Ref<AffixObj> element);
};

/// The floor and its task. It is made once, and shows whenever the game is in the tower.
class TowerTopUI final : public UIBase {
public:
    void LevelReset();
    void LevelFinish() const;
    void GameTypeChange(const EventArgs& args) const;

    void OnCreate() override;
    void OnDestroy() override;

    Ref<SceneObject> TaskTipsContent;
    Ref<Text> subTitleT;
    Ref<Text> taskDescT;
    /// Its parent gives way to `TaskFinishTipsT` when the task is done.
    Ref<Text> leftCountT;
    Ref<Text> TaskFinishTipsT;
    Ref<TowerManager> towerManager;
};
