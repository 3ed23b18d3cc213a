/*
 * Shows one upgrade step and sells it. Show stores the step with the owner's callback, and
 * RefreshView rebuilds the list from it: the requirements while one of them is unmet, the costs
 * after that. A press on the button runs the same tests, then settles the items and calls the
 * owner back. The helpers read the step through value(), which throws on an empty optional, so
 * they must not run before the first Show. The row for a required building level is filled here
 * too.
 */
#include "game/screens/buildings/upgrade_content.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/core/common_text.h"
#include "game/core/language_config.h"
#include "game/core/loom.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/top_bar.h"
#include "game/ui/item_cells.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "game/world/buildings/building_level.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/building_obj.h"
#include "game/world/items/items.h"

namespace {

constexpr int LevelText = 26;

constexpr float LayoutDelay = 0.12f;

// Does not check the funds; the caller must have done so. Awards are added before costs are taken,
// so an item that is in both lists, say 5 awarded and 3 spent, goes up by 5, then down by 3.
void Settle(const LevelUpData& step) {
    const Ref<StartTopContent> topBar = UIManager::It()->StartTopContent;
    for (const auto& [item, count] : step.awards) {
        PlayerDataHelper::AddItem(item, count);
        topBar->UpdateItemShow(item, true);
    }
    for (const auto& [item, count] : step.expends) {
        PlayerDataHelper::AddItem(item, -count);
        topBar->UpdateItemShow(item, false);
    }
}

} // namespace

void UpgradeContent::OnStart() {
    // UpgradeBtnClick is virtual, and a call through a member pointer reaches the override, so a
    // subclass need not register its own handler.
    upgradeBtn->onClick.Add(this, &UpgradeContent::UpgradeBtnClick);
}

void UpgradeContent::Show(LevelUpData data, Action onLevelUp) {
    upgradeData = std::move(data);
    OnLevelUp = std::move(onLevelUp);
    // Activation comes before the refresh, because RefreshView asks for a layout pass only if the
    // layout group is active in the hierarchy.
    SetActive(true);
    RefreshView();
}

void UpgradeContent::RefreshView() {
    // A refresh may come before the first Show, when there is no step to draw.
    if (!upgradeData) return;
    Utility::DestroyList(expendsItemUI);
    AddConditionRows();
    // Requirements and costs share one list and are not shown together. With two requirements of
    // which one is met, both rows stay and no cost appears; once both are met, the rows just built
    // give way to the cost cells.
    if (!FirstUnmetCondition()) {
        Utility::DestroyList(expendsItemUI);
        AddCostCells();
    }
    // Goes by the step's costs and not by the cells, so the container is active even while only
    // requirements are listed.
    ExpendsContent->SetActive(!upgradeData->expends.empty());
    if (ItemsLayoutGroup->Node().ActiveInHierarchy()) LayOutSoon();
}

void UpgradeContent::AddConditionRows() {
    for (const Ref<JudgeCondition>& condition : upgradeData.value().conditions) {
        const Ref<SceneObject> row = condition->ConditionUI();
        // A condition may have no row of its own. It still counts in FirstUnmetCondition, and so
        // can block the upgrade without being listed.
        if (!row) continue;
        row->SetParent(ConditionContent, Keep::LocalPose);
        row->SetLocalScale(Vec3(1));
        expendsItemUI.push_back(row);
    }
}

void UpgradeContent::AddCostCells() {
    for (const PlayerDatas::ItemCountData& cost : upgradeData.value().expends) {
        const Ref<ItemUI_mini> cell = CreateInstance(itemUI_MiniPrefab, ExpendsContent);
        cell->InitAsCost(cost);
        // Stores the node and not the cell, so that RefreshView can destroy cells and requirement
        // rows in the same way.
        expendsItemUI.push_back(cell->Node());
    }
}

void UpgradeContent::LayOutSoon() {
    const auto layOut = [this] {
        // The call comes 0.12 seconds later, and the widget or the group may have been hidden by
        // then, so both are tested again.
        if (!Node().ActiveSelf() || !ItemsLayoutGroup->Node().ActiveInHierarchy()) return;
        ItemsLayoutGroup->MeasureVertical();
        ItemsLayoutGroup->SetLayoutVertical();
    };
    Loom::RunInMainThread({this, layOut}, LayoutDelay, false);
}

// The order of the step's conditions decides which one is reported. The result is empty when all
// are met, and also when the step has none.
Ref<JudgeCondition> UpgradeContent::FirstUnmetCondition() const {
    for (const Ref<JudgeCondition>& condition : upgradeData.value().conditions) {
        if (!condition->IsFinish()) return condition;
    }
    return {};
}

bool UpgradeContent::CanAfford() const {
    return PlayerDataHelper::HasEnoughItems(upgradeData.value().expends);
}

bool UpgradeContent::CanUpgrade() const {
    // While the widget is hidden the first operand settles the answer, so the step is not read and
    // may still be empty.
    return !Node().ActiveInHierarchy() || (!FirstUnmetCondition() && CanAfford());
}

void UpgradeContent::UpgradeBtnClick() {
    // Requirements come before funds, as in the list: a player who lacks both is told of the
    // requirement.
    if (const Ref<JudgeCondition> unmet = FirstUnmetCondition()) {
        Sound::Play("UI_ClickButton");
        UIManager::It()->ShowTips(unmet->ConditionDesc());
        return;
    }
    if (!CanAfford()) {
        UIManager::It()->ShowTips(CommonText::NotEnough);
        Sound::Play("UI_ClickButton");
        return;
    }
    Sound::Play("Build_Upgrade");
    // A grant may have the owner show another step, so this one is copied.
    Settle(LevelUpData(upgradeData.value()));
    // Runs after the items are settled, so the owner finds the balance as it is after the payment.
    OnLevelUp();
}

void ConditionUI_BuildLevel::Init(Ref<BuildingLevel> condition) {
    const Ref<BuildingObj> building = BuildingObj::Of(condition->id);
    icon->sprite = building->Icon;
    nameT->SetText(building->DisplayName());

    const bool met = condition->IsFinish({});
    levelT->SetText((met ? "<color=white>" : "<color=red>") +
                    LanguageConfig::Format(LevelText, condition->level) + "</color>");
    if (!met) {
        // Init adds a handler each time it meets an unmet condition, so it is meant for a fresh
        // row. The handler keeps only the id and does not need the condition to live on.
        jumpBtn->onClick.Add([id = condition->id] {
            // The panel stays open if the hero could not be guided to the building.
            if (BuildingModel::GuideHeroTo(id)) PopupPanel::CloseStackPanel();
        });
    }
    jumpBtn->SetActive(!met);
    SetActive(true);
}

REFLECT(UpgradeContent, UIBase) {
    FIELDS(upgradeBtn, ExpendsContent, ConditionContent, itemUI_MiniPrefab, ItemsLayoutGroup);
}

REFLECT(ConditionUI_BuildLevel, UIBase) {
    FIELDS(icon, nameT, levelT, jumpBtn);
}
