/*
 * Runs the tower's entrance: it shows progress and chests, sells keys, starts a run and settles
 * one that was interrupted. The views read and change the same run record through TowerRun or
 * towerSaveData, and closing the entrance saves it. Entering or resuming loads a random scene,
 * whose TowerManager takes the floor from that record. Chest cells call back into the entrance
 * after an award, and the key exchange is a dialog of its own that the entrance waits for. The end
 * panel must read the record before it is cleared.
 */
#include "game/tower/tower_entrance.h"

#include <cstdint>

#include "engine/content/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/core/common_text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/top_bar.h"
#include "game/services/analytics_mgr.h"
#include "game/services/reward_ads_button.h"
#include "game/tower/tower_manager.h"
#include "game/ui/item_cells.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/world/items/items.h"

namespace {

// Ids of translated texts. AlreadyOpenedText and NoUsesLeftText go to ShowTips as bare ids, while
// the others are looked up through LanguageConfig first. BestFloorText is filled with two values,
// the best floor and the number of floors, and ChestLockedText with one.
constexpr int UsesLeftText = 178;
constexpr int BestFloorText = 291;
constexpr int EntranceTitleText = 294;
constexpr int EnterText = 308;
constexpr int RunOverText = 317;
constexpr int AlreadyOpenedText = 322;
constexpr int ChestTitleText = 324;
constexpr int ChestLockedText = 325;
constexpr int InterruptedText = 326;
constexpr int ResumeText = 328;
constexpr int ExchangeTitleText = 329;
constexpr int NoUsesLeftText = 373;
constexpr int ExchangeText = 375;

constexpr float ScrollTime = 0.3f;

bool IsOpened(const TowerDataObj::LevelAwardData& chest) {
    return TowerRun().awardLevelDatas.Contains(chest.level);
}

// Chest levels count from 0 and are shown with 1 added. A chest with level 4 reads "5F" and is
// earned once maxLevel is 5.
bool IsEarned(const TowerDataObj::LevelAwardData& chest) {
    return chest.level < TowerRun().maxLevel;
}

std::string UsesLeft(std::int64_t remaining) {
    return LanguageConfig::Get(UsesLeftText) + ToText(remaining);
}

void CountUse(const std::string& timer) {
    // The addition saturates, so a count already at its maximum stays there instead of wrapping
    // round to a negative one, which would bring the uses back.
    PlayerDataHelper::SetTimer(timer, SaturatingAdd(PlayerDataHelper::GetTimer(timer), 1));
}

/// Wide, since the saved count of uses may be anything.
std::int64_t UsesLeftOf(int canUse, const std::string& timer) {
    return std::int64_t{canUse} - PlayerDataHelper::GetTimer(timer);
}

} // namespace

void TowerSelectContent::OnStart() {
    // The entrance must already sit inside a PublishPanel: the title, the enter button and closing
    // all go through it. expandItem likewise needs its item before RefreshView can update it.
    dialog = GetComponentInParent<PublishPanel>();
    expandItem->Init(towerDataObj->commonData.enterExpandObj);
    RefreshView();
    dialog->SetTitle(LanguageConfig::Get(EntranceTitleText));
    Init();
}

void TowerSelectContent::Init() {
    const TowerDataObj::TowerCommonData& tower = towerDataObj->commonData;
    const int floorCount = towerDataObj->levelEnemyDatas.Count();
    // Shares the record that TowerRun gives, so changes made through either are seen by both and
    // are saved by OnDestroy.
    towerSaveData = PlayerDatas::It().TowerData->Value();
    titleT->SetText(LanguageConfig::Get(tower.nameID));
    levelT->SetText(LanguageConfig::Format(BestFloorText, towerSaveData->maxLevel, floorCount));
    Icon->sprite = tower.Icon;

    // Must be filled before ToNextAwardItemShow, which searches this list and not the cells.
    awardDatas = towerDataObj->levelAwardDatas;
    awardList->Init();
    awardList->InitDatas(awardDatas);
    ToNextAwardItemShow();

    dialog->AddFuncBtn(LanguageConfig::Get(EnterText), {this, &TowerSelectContent::EnterTowerFunc})
        ->ShowItemExpend(tower.enterExpandObj, tower.enterExpandCount);
    statAddBtn->onClick.Add(this, [this] {
        AnalyticsMgr::click_button("tower_lock_add", false);
        ExchangeKeyItemFunc();
    });

    if (!towerSaveData->running) return;
    // A run can be resumed once, and only on a floor that exists: with 20 floors the last valid
    // currentLevel is 19. Otherwise it is ended without asking.
    if (towerSaveData->ReconnectCount == 0 && towerSaveData->currentLevel < floorCount) {
        ContinueLastGamePanel();
    } else {
        EndInterruptedRun();
        ToNextAwardItemShow();
    }
}

void TowerSelectContent::RefreshView() {
    expandItem->UpdateShow(false);
}

void TowerSelectContent::EndInterruptedRun() const {
    const Ref<SceneObject> endPanel = Instantiate(Registry().Get("TowerEndPanel"));
    // The panel copies the floor and the gains out of the record here, so ClearRun has to come
    // after it.
    endPanel->GetComponent<TowerEndContent>()->Init(Action());
    towerDataObj->ClearRun();
}

void TowerSelectContent::ContinueLastGamePanel() {
    const Ref<PublishPanel> question = UIManager::It()->ShowPublishPanel(
        LanguageConfig::Get(CommonText::Notice), LanguageConfig::Get(InterruptedText), false);
    // Both ways of dismissing the question are turned off, so the player has to choose between
    // ending and resuming.
    question->SetExitBtn(false)->SetBgExitBtn(false);
    const auto end = [this, question] {
        EndInterruptedRun();
        question->Close();
        // Chests are judged by the record that has just been cleared, so the next one is looked up
        // again.
        ToNextAwardItemShow();
    };
    const auto resume = [this, question] {
        // No key is taken for resuming. The floor stays the same because currentLevel is
        // untouched, but its scene is drawn anew.
        TowerManager::LoadRandomFloor();
        question->Close();
        dialog->Close();
        // From now on OnStart finds a count above 0, so another interruption ends the run.
        ++towerSaveData->ReconnectCount;
    };
    question->AddFuncBtn(LanguageConfig::Get(CommonText::Cancel), {this, end});
    question->AddFuncBtn(LanguageConfig::Get(ResumeText), {this, resume});
}

void TowerSelectContent::EnterTowerFunc() {
    const TowerDataObj::TowerCommonData& tower = towerDataObj->commonData;
    if (!PlayerDataHelper::HasEnoughItem(tower.enterExpandObj, tower.enterExpandCount)) {
        ExchangeKeyItemFunc();
        return;
    }
    PlayerDataHelper::UseItems({{tower.enterExpandObj, tower.enterExpandCount}});
    // Set once the key is paid, and saved when the entrance is destroyed. If the run breaks off,
    // the next visit to the entrance finds it by this flag.
    towerSaveData->running = true;
    TowerManager::LoadRandomFloor();
    dialog->Close();
}

void TowerSelectContent::ToNextAwardItemShow() {
    // Turned off first, so it also stays off when every chest has been opened and the loop finds
    // nothing.
    canAwardEffectGo->SetActive(false);
    for (int i = 0; i < awardDatas.Count(); ++i) {
        if (IsOpened(awardDatas[i])) continue;
        // Spreads the chests evenly over the scroll range from 0 to 1. With five chests, the one
        // at index 1 gives 1 / 4 = 0.25.
        const float position =
            InverseLerp(0, static_cast<float>(awardDatas.Count() - 1), static_cast<float>(i));
        Tweens::Property(awardListScrollRect, &ScrollView::HorizontalPosition,
                         &ScrollView::SetHorizontalPosition, position, ScrollTime)
            .InRealTime();
        // The scroll stops at the first closed chest even if it is not earned yet; the effect
        // tells the two cases apart.
        canAwardEffectGo->SetActive(IsEarned(awardDatas[i]));
        return;
    }
}

Task TowerSelectContent::ExchangeKeyItemFunc() {
    const Ref<PublishPanel> exchange =
        UIManager::It()->ShowPublishPanel(LanguageConfig::Get(ExchangeTitleText));
    const auto view = exchange->AddCustomChild(TowerKeyExchangeContentPrefab, exchange->itemContent);
    view->left.Show(view, exchange->AddFuncBtn(LanguageConfig::Get(ExchangeText),
                                               {view, [view] { view->left.OnBuyFunc(); }}));
    view->right.Show(view, exchange->AddAdsBtn(LanguageConfig::Get(CommonText::Claim), "exchange_tower_key",
                                               {view, [view] { view->right.OnBuyFunc(); }}));
    // The reference turns empty once the dialog is destroyed, whether by a purchase or by the
    // player. The entrance may be gone by then too, so the key count is refreshed only if it is
    // still alive.
    co_await Until([exchange] { return !exchange; });
    if (IsAlive()) RefreshView();
}

void TowerSelectContent::OnDestroy() {
    // Most changes here are made directly in the record and announce nothing themselves, so this
    // is where a started, resumed or ended run gets saved.
    SaveTowerRun();
}

void TowerSelectContent_LoopItem::Init(Ref<LoopListContent> list) {
    LoopListItem::Init(list);
    button->onClick.Add(this, &TowerSelectContent_LoopItem::ShowAwardContent);
}

void TowerSelectContent_LoopItem::OnStart() {
    // The cell must be placed under the entrance before it starts, since ShowAwardContent calls
    // back into it.
    towerSelectContent = GetComponentInParent<TowerSelectContent>();
}

void TowerSelectContent_LoopItem::UpdateData(int index, const std::any& data) {
    LoopListItem::UpdateData(index, data);
    // The list must have been given LevelAwardData entries; any other type makes this cast throw.
    // The cell keeps its own copy, so Redraw can run again without the list.
    awardData = std::any_cast<TowerDataObj::LevelAwardData>(data);
    Redraw();
}

void TowerSelectContent_LoopItem::Redraw() const {
    levelT->SetText(ToText(awardData.level + 1) + "F");
    icon->sprite = IsOpened(awardData) ? openedSpr : closedSpr;
    // An opened chest has its own sprite. Of the closed ones, those that can be opened are white
    // and those still locked are grey.
    icon->SetColor(IsOpened(awardData) || IsEarned(awardData) ? Colors::White : Colors::Grey);
}

void TowerSelectContent_LoopItem::ShowAwardContent() {
    if (IsOpened(awardData)) {
        UIManager::It()->ShowTips(AlreadyOpenedText);
    } else if (IsEarned(awardData)) {
        Log::Error(FormatText("打开第{0}层奖励宝箱", Index + 1));
        // The chest is recorded as opened and saved before its content is handed out, so an
        // interruption in between cannot let it be claimed twice.
        TowerRun().awardLevelDatas.push_back(awardData.level);
        PlayerDatas::It().TowerData->Save();
        PlayerDataHelper::GetAward(awardData.awardDatas, true);
        Redraw();
        towerSelectContent->ToNextAwardItemShow();
    } else {
        const Ref<PublishPanel> preview = UIManager::It()->ShowPublishPanel(
            LanguageConfig::Get(ChestTitleText), LanguageConfig::Format(ChestLockedText, awardData.level + 1),
            true);
        const auto grid = Registry().Get("ItemGridContent")->GetComponent<ItemGridContent>();
        preview->AddCustomChild(grid, preview->itemContent)->Show(awardData.awardDatas);
    }
}

void TowerKeyExchangeContent::LeftData::Show(Ref<TowerKeyExchangeContent> view, Ref<FuncButton> button) {
    // Kept so that OnBuyFunc can close the dialog.
    content = view;
    awardItem->Init(awardObj->Icon, "", "x1");
    // There must be at least as many cells as cost entries; surplus cells are left as they are.
    for (int i = 0; i < expandData.Count(); ++i) {
        expandItems[i]->Init(expandData[i].obj->Icon, "", ToText(expandData[i].count));
    }
    const std::int64_t remaining = UsesLeftOf(canUseCount, saveKey);
    button->button->SetInteractable(remaining > 0);
    button->ShowTips(UsesLeft(remaining));
}

void TowerKeyExchangeContent::LeftData::OnBuyFunc() const {
    // Both refusals come before anything is changed, so a failed purchase costs neither a use nor
    // resources. The count is read again instead of relying on the state the button was given in
    // Show.
    if (UsesLeftOf(canUseCount, saveKey) <= 0) {
        UIManager::It()->ShowTips(NoUsesLeftText);
        return;
    }
    if (!PlayerDataHelper::HasEnoughItems(expandData)) {
        UIManager::It()->ShowTips(CommonText::NotEnough);
        return;
    }
    CountUse(saveKey);
    PlayerDataHelper::UseItems(expandData);
    PlayerDataHelper::AddItem(awardObj, 1);
    content->Close();
    AnalyticsMgr::click_button("towerKey_resource_exchange", false);
}

void TowerKeyExchangeContent::RightData::Show(Ref<TowerKeyExchangeContent> view,
                                              Ref<RewardAdsButton> adsButton) {
    content = view;
    awardItem->Init(awardObj->Icon, "", "x1");
    UpdateCount(adsButton);
}

void TowerKeyExchangeContent::RightData::UpdateCount(Ref<RewardAdsButton> adsButton) const {
    // With a limit of 3 and one use counted, 2 remain.
    const std::int64_t remaining = UsesLeftOf(canUseAdsCount, saveKey);
    adsButton->ShowTips(UsesLeft(remaining));
    adsButton->myButton()->SetInteractable(remaining > 0);
    // While enabled, the ads button sets itself interactable whenever a video is ready, which
    // would undo the line above. Disabling it stops those checks once the uses are gone.
    adsButton->SetEnabled(remaining > 0);
}

void TowerKeyExchangeContent::RightData::OnBuyFunc() const {
    // Checks no limit itself: UpdateCount has already turned the button off when no uses are left.
    // The video is the price, so nothing else is taken.
    CountUse(saveKey);
    PlayerDataHelper::AddItem(awardObj, 1);
    content->Close();
}

void TowerKeyExchangeContent::Close() const {
    // Destroying that panel is also what ends the wait in ExchangeKeyItemFunc.
    GetComponentInParent<PublishPanel>()->Close();
}

void TowerEndContent::Init(Action okBtnClick) {
    titleT->SetText(LanguageConfig::Get(RunOverText));
    // Shown without adding 1, so it reads as floors passed: a run that ends on the fifth floor,
    // index 4, shows 4.
    levelT->SetText(ToText(TowerRun().currentLevel));
    OkBtn->onClick.Add(this, [this, okBtnClick] {
        // The action runs while the panel is still open.
        okBtnClick();
        Close();
    });
    ItemGrid->Show(Gains());
}

List<PlayerDatas::ItemCountData> TowerEndContent::Gains() const {
    List<PlayerDatas::ItemCountData> gains;
    for (const auto& entry : TowerRun().awardDataGamingStatis) {
        const Ref<ItemBaseObj> item = Registry().GetItemObj(entry->objSaveKey);
        // Saved keys that no longer lead to an item are dropped, as are the items listed in
        // excludeShow.
        if (item && !excludeShow.Contains(item)) gains.push_back({item, entry->count});
    }
    // The best first. Equal qualities come out in the order that these very exchanges leave.
    for (int i = 0; i < gains.Count(); ++i) {
        for (int j = i + 1; j < gains.Count(); ++j) {
            // A stable sort would order ties differently. For qualities 1a, 1b, 2 the first
            // exchange swaps 1a with 2, giving 2, 1b, 1a.
            if (gains[i].obj->Quality < gains[j].obj->Quality) std::swap(gains[i], gains[j]);
        }
    }
    return gains;
}

REFLECT(TowerSelectContent, UIBase) {
    FIELDS(towerDataObj, expandItem, statAddBtn, titleT, levelT, Icon, awardListScrollRect, awardList,
           TowerKeyExchangeContentPrefab, canAwardEffectGo);
}

REFLECT(TowerSelectContent_LoopItem, LoopListItem) {
    FIELDS(button, icon, closedSpr, openedSpr, levelT);
}

REFLECT(TowerKeyExchangeContent::LeftData) {
    FIELDS(awardObj, exchangeBtn, awardItem, expandItems, expandData, canUseCount);
}

REFLECT(TowerKeyExchangeContent::RightData) {
    FIELDS(awardObj, awardItem, leftCountT, canUseAdsCount);
}

REFLECT(TowerKeyExchangeContent, UIBase) {
    FIELDS(left, right);
}

REFLECT(TowerEndContent, PopupPanel) {
    FIELDS(titleT, levelT, maxLevelT, ItemGrid, excludeShow, OkBtn);
}
