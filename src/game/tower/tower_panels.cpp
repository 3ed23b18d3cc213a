/*
 * Builds the tower's screens from the run's state. The affix rows are shared by two views: the
 * pick panel shows each offer at the level a pick would bring, and the list shows the levels
 * already reached. A chosen affix goes back to the tower manager through a handler, while a chosen
 * recruit element is applied and recorded right here. Both choice panels stop game time on opening
 * and start it again on closing. The floor display outlives single floors, so it has to be reset
 * for each one.
 */
#include "game/tower/tower_panels.h"

#include <algorithm>
#include <cstdint>

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/arg_table.h"
#include "game/core/common_text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/time_mgr.h"
#include "game/core/utility.h"
#include "game/rpg/rpg_helper.h"
#include "game/screens/barracks/squad_counters.h"
#include "game/services/reward_ads_button.h"
#include "game/tower/tower_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/projectile.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/units/soldier/soldier_fighting.h"

namespace {

constexpr int KillTaskText = 318;
constexpr int RecruitTaskText = 496;

constexpr int AffixesOffered = 3;

// Returns the first registered kind whose save key contains the text, so the registry's order
// decides between several matches. Without a match the sprite is empty.
Ref<Sprite> SoldierIcon(std::string_view kindKey) {
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs) {
        if (ContainsText(kind->SaveKey(), kindKey)) return kind->Icon;
    }
    return {};
}

} // namespace

// Leaves the level and both texts alone, so AddLevel has to follow before the row is complete.
void TowerAffixListItem::Init(const AffixObj::AffixValueData& affix) {
    towerAffix = affix;
    mainIcon->sprite = affix.obj->Icon;
    CreateTargetIconFunc(affix.obj->ReleaserType);
}

void TowerAffixListItem::AddLevel(int levels) {
    level += levels;
    levelT->SetText("Lv" + ToText(level));
    // The effect grows linearly with the level: a value of 5 at level 3 is shown as 15. This
    // mirrors OnAffixPicked, which registers the plain value once for each pick.
    const float total = towerAffix.value * static_cast<float>(level);
    descT->SetText(towerAffix.obj->ShowDesc(RPGHelper::ValueToString(total, towerAffix.PercentShow, false)));
}

void TowerAffixListItem::CreateTargetIconFunc(EFTarget target) const {
    using enum EFTarget;
    // These tests are not exclusive. A target of team passes this one and the next, and so gets
    // both the hero's icon and the archer's. A target that no test names gets no icon.
    if (target == self || target == hero || target == team) CreateTargetIcon(Hero::Instance()->roleObj->Icon);
    // Every soldier of the tower is an archer.
    if (target == allSoldier || target == Soldier_Archer || target == team) {
        CreateTargetIcon(SoldierIcon(ArgTable::ArcherKey));
    }
    if (target == Soldier_Spearman) CreateTargetIcon(SoldierIcon(ArgTable::SpearmanKey));
}

void TowerAffixListItem::CreateTargetIcon(Ref<Sprite> icon) const {
    const Ref<Image> image = Instantiate(targetIconPrefab, targetContent);
    image->SetActive(true);
    image->sprite = icon;
}

void TowerAffixSelectPanel::Init(Ref<TowerManager> manager, Handler<int> onPick) {
    towerManager = manager;
    selectIndexCall = std::move(onPick);
    indexs = towerManager->obj->RandomAffixs(AffixesOffered);
    adsButton->OnSeccessCustomEvent.Add(this, &TowerAffixSelectPanel::Reroll);
    RefreshView();
}

void TowerAffixSelectPanel::Reroll() {
    // Hiding the button is what limits the panel to one reroll.
    adsButton->SetActive(false);
    // The current offers are handed to the draw before its result replaces them.
    indexs = towerManager->obj->RandomAffixs(AffixesOffered, indexs);
    RefreshView();
}

void TowerAffixSelectPanel::RefreshView() {
    // Reroll comes through here again, and without this the old offers would stay beside the new
    // ones.
    Utility::DestroyList(Items);
    const List<int>& picks = TowerRun().getedAffixs;
    for (const int index : indexs) {
        const Ref<TowerAffixListItem> row =
            Instantiate(TowerAffixListItemPrefab, TowerAffixListItemPrefab->Node().Parent());
        row->Init(towerManager->obj->CanGetAffixs[index].affix);
        // Shows the level that the pick would lead to: an affix already picked twice is offered as
        // Lv3.
        row->AddLevel(1 + static_cast<int>(std::count(picks.begin(), picks.end(), index)));
        row->SetActive(true);
        Items.push_back(row);
        row->GetComponent<Button>()->onClick.Add(this, [this, index] {
            // The pick is reported before closing, because SelectAffixFunc waits for the panel to
            // disappear and LevelFinish then saves the run.
            selectIndexCall(index);
            Close();
        });
    }
}

void TowerAffixSelectPanel::Open(bool refresh) {
    PopupPanel::Open(refresh);
    TimeMgr::SetTimeScale(0);
}

void TowerAffixSelectPanel::Close() {
    PopupPanel::Close();
    // Sets the normal speed outright and does not restore the scale from before Open.
    TimeMgr::SetTimeScale(1);
}

void TowerAffixListContent::Init(Ref<TowerManager> towerManager) {
    const List<int>& picks = TowerRun().getedAffixs;
    // Picks of 4, 4 and 7 give one row at Lv2 and one at Lv1, provided the two entries differ.
    // Levels add up, so a second Init on the same content would count every pick again.
    for (const int index : picks) RowOf(towerManager->obj->CanGetAffixs[index]).AddLevel(1);
    if (NullItemGo) NullItemGo->SetActive(picks.empty());
}

// A new row starts at level 0 and relies on the caller to raise it. The reference is to the row
// itself and not to the list's entry, so it survives the list growing.
TowerAffixListItem& TowerAffixListContent::RowOf(const TowerDataObj::TowerAffix& entry) {
    for (const auto& [listed, row] : affixUIs) {
        if (listed == entry) return *row;
    }
    const Ref<TowerAffixListItem> row = Instantiate(itemPrefab, content);
    row->SetActive(true);
    row->Init(entry.affix);
    affixUIs.emplace_back(entry, row);
    return *row;
}

void TowerSoldierAttrSelectPanel::Init() {
    PopupPanel::Init();
    for (const ItemData& entry : itemDatas) {
        entry.img->sprite = entry.affixObj->Icon;
        entry.titleT->SetColor(entry.titleColor);
        entry.titleT->SetText(LanguageConfig::Get(entry.affixObj->CustomDescID));
        // The element is bound here, but the soldier is looked up only on the click. One panel can
        // therefore serve several recruits, as long as targetSoldier is set each time.
        entry.btn->onClick.Add(this, [this, element = entry.affixObj] { Choose(element); });
    }
}

void TowerSoldierAttrSelectPanel::Choose(Ref<AffixObj> element) {
    Close();
    // Has to come before the record, which reads the element back from the soldier's projectile.
    targetSoldier->Recruit(element);

    const auto record = MakeShared<PlayerDatas::TowerSaveData::SoldierData>();
    record->saveKey = targetSoldier->roleObj->SaveKey();
    record->eleType = targetSoldier->GetComponent<SoldierAct_ArcherFighting>()->Projectile->eleType;
    TowerRun().soldierDatas.push_back(record);
    // The search includes inactive objects, so the counter is also found while it is hidden.
    FindObjectOfType<ArcherTopUI>(Search::IncludeInactive)->UpdateShow();
}

void TowerSoldierAttrSelectPanel::Open(bool refresh) {
    PopupPanel::Open(refresh);
    TimeMgr::SetTimeScale(0);
}

void TowerSoldierAttrSelectPanel::Close() {
    PopupPanel::Close();
    TimeMgr::SetTimeScale(1);
}

void TowerTopUI::OnCreate() {
    SetActive(true);
    GameMamager::It()->gameType.AddObserver(this, &TowerTopUI::GameTypeChange);
}

void TowerTopUI::OnDestroy() {
    GameMamager::It()->gameType.RemoveObserver(this, &TowerTopUI::GameTypeChange);
}

void TowerTopUI::GameTypeChange(const EventArgs& args) const {
    SetActive(GameMamager::InTower());
}

void TowerTopUI::LevelReset() {
    // Each floor scene has its own manager, so the reference from the floor before must be
    // replaced.
    towerManager = FindObjectOfType<TowerManager>();
    TaskTipsContent->SetActive(false);
    taskDescT->SetText(LanguageConfig::Get(TowerRun().currentLevel <= 0 ? RecruitTaskText : KillTaskText));
    leftCountT->Node().Parent()->SetActive(true);
    TaskFinishTipsT->SetActive(false);
    // Index 0 reads as floor 1. The sum is made in 64 bits because currentLevel may have saturated
    // at the largest int.
    subTitleT->SetText(
        LanguageConfig::Format(CommonText::Floor, std::int64_t{towerManager->currentLevel} + 1));
}

// Lasts until LevelReset swaps the two displays back.
void TowerTopUI::LevelFinish() const {
    leftCountT->Node().Parent()->SetActive(false);
    TaskFinishTipsT->SetActive(true);
}

REFLECT(TowerAffixListItem, UIBase) {
    FIELDS(mainIcon, descT, levelT, targetContent, targetIconPrefab);
}

REFLECT(TowerAffixSelectPanel::ItemUI) {
    FIELDS(go, button, icon, descT);
}

REFLECT(TowerAffixSelectPanel, PopupPanel) {
    FIELDS(TowerAffixListItemPrefab, itemUIs, adsButton);
}

REFLECT(TowerAffixListContent, UIBase) {
    FIELDS(content, itemPrefab, NullItemGo);
}

REFLECT(TowerSoldierAttrSelectPanel::ItemData) {
    FIELDS(affixObj, img, btn, titleT, titleColor);
}

REFLECT(TowerSoldierAttrSelectPanel, PopupPanel) {
    FIELDS(itemDatas);
}

REFLECT(TowerTopUI, UIBase) {
    FIELDS(TaskTipsContent, subTitleT, taskDescT, leftCountT, TaskFinishTipsT);
}
