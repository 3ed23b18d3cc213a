#pragma once

#include <optional>

#include "game/rpg/level_up_data.h"
#include "game/ui/ui_base.h"

class BuildingLevel;
class ItemUI_mini;

namespace engine {
class ColumnLayout;
}

/// Sells the next level of a building or a fighter: it shows what the step requires or costs, and its button
/// settles the items. Raising the level is left to its owner.
class UpgradeContent : public UIBase {
public:
    void Show(LevelUpData data, Action onLevelUp);
    void Hide() const { SetActive(false); }
    void RefreshView() override;

    /// Whether the button would upgrade now. True also while the widget is hidden.
    bool CanUpgrade() const;
    virtual void UpgradeBtnClick();

    void OnStart() override;

    Ref<Button> upgradeBtn;
    Ref<SceneObject> ExpendsContent;
    Ref<SceneObject> ConditionContent;
    Ref<ItemUI_mini> itemUI_MiniPrefab;
    Ref<ColumnLayout> ItemsLayoutGroup;
    /// The rows of requirements, or the cells of costs.
    List<Ref<SceneObject>> expendsItemUI;
    /// Empty until the first Show.
    std::optional<LevelUpData> upgradeData;
    Action OnLevelUp;

private:
    Ref<JudgeCondition> FirstUnmetCondition() const;
    bool CanAfford() const;
    void AddConditionRows();
    void AddCostCells();
    void LayOutSoon();
};

/// The row of a BuildingLevel. While that is not met, its button leads to the building.
class ConditionUI_BuildLevel final : public UIBase {
public:
    void Init(Ref<BuildingLevel> condition);

    Ref<Image> icon;
    Ref<Text> nameT;
    Ref<Text> levelT;
    Ref<Button> jumpBtn;
};
