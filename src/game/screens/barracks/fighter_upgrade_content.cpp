/*
 * Shows a row of fighter kinds, the figures of the selected one and the button for its next level.
 * FighterStanding turns a kind's single saved level into a tier, a level within that tier and a
 * quality, from which the texts and the next step are derived. Selecting a head stores it in
 * currentSoldier and refreshes the page; a level gained is written to the player data and the same
 * head selected again. Subclasses supply the heads through BuildHeads, which Init calls, so Init
 * must run before Open.
 */
#include "game/screens/barracks/fighter_upgrade_content.h"

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/rpg/rpg_helper.h"
#include "game/screens/buildings/property_list.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/language_pitch.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"

namespace {

constexpr int UpgradeText = 55;
constexpr int BreakthroughText = 125;
constexpr int DetailsText = 198;

/// A figure of the tier, which grows by `perLevel`, with what the next level adds to it. It is worked out
/// wide, since a saved level may stand anywhere in its range.
std::string Describe(const FighterStanding& standing, int FightRoleObj::* base,
                     int FightRoleObj::* perLevel) {
    const FightRoleObj& tier = *standing.tier;
    // The first level of a tier has the plain base figure, so growth counts from tierLevel - 1.
    // With a base of 100, 10 per level and tier level 3, the value is 120.
    const std::int64_t value =
        tier.*base + std::int64_t{tier.*perLevel} * (std::int64_t{standing.tierLevel} - 1);
    if (standing.tierLevel < tier.LevelUpDatas.Count()) return WithGain(value, tier.*perLevel);
    // At the last level of a tier the gain is the distance to the next tier's base: from 190 to a
    // base of 250 it is 60. With no tier to follow, the bare value is shown.
    if (const Ref<FightRoleObj> next = standing.UpcomingTier()) return WithGain(value, (*next).*base - value);
    return ToText(value);
}

} // namespace

std::string WithGain(std::int64_t value, std::int64_t gain) {
    return FormatText("{0}(<color=#ffb828>+{1}</color>)", value, gain);
}

// The other members are worked out from saveLevel, so it has to be declared, and thereby
// initialised, before them.
FighterStanding::FighterStanding(const FightRoleObj& kind)
    : saveLevel(PlayerDatas::It().SoldierDatas->Get(kind.saveKey).level),
      tier(kind.GetCurrentLevelObj(saveLevel)),
      tierLevel(kind.SaveLevel_ToCurrentLevel(saveLevel)),
      quality(kind.SaveLevel_ToQuality(saveLevel)) {}

std::string FighterStanding::Title() const {
    const std::string name = LanguageConfig::Get(tier->nameID);
    // Quality is marked from 2 upwards; below that the name stands alone.
    if (quality < 2) return name;
    return name + FormatText(" <color={0}>T{1}</color>",
                             Utility::ColorToString(RPGHelper::QualityToColor(quality)), quality);
}

// Null can mean that levels remain in this tier or that no tier follows. A caller that must tell
// these apart has to compare tierLevel as well, as Describe does.
Ref<FightRoleObj> FighterStanding::UpcomingTier() const {
    return tierLevel == tier->LevelUpDatas.Count() ? tier->NextQualityObj : Ref<FightRoleObj>();
}

const LevelUpData* FighterStanding::NextStep() const {
    // The step at index n - 1 leads on from level n. In a tier of 10 steps, level 1 uses index 0
    // and level 10 uses index 9, the step into the next tier. The pointer refers into the tier's
    // own list.
    return tier->LevelUpDatas.HasIndex(tierLevel - 1) ? &tier->LevelUpDatas[tierLevel - 1] : nullptr;
}

int FighterStanding::NeedPeople() const {
    // Meant for soldiers only: the tier of any other fighter is no SoldierObj, and the cast result
    // is used without a test.
    return tier.As<SoldierObj>()->NeedPeople;
}

void FighterUpgradeContent::Init() {
    prop_Content.detailBtn->onClick.Add(this, &FighterUpgradeContent::ShowDetails);
    // The list is emptied before BuildHeads fills it, so heads from an earlier call are not kept
    // beside the new ones.
    for (const Shared<soldierUI>& head : std::exchange(headUIs, {})) Destroy(head->gameObject);
    BuildHeads();
}

Shared<FighterUpgradeContent::soldierUI> FighterUpgradeContent::AddHead(Ref<FightRoleObj> kind) {
    const auto head = MakeShared<soldierUI>();
    head->gameObject = Instantiate(SoldierHeadPrefab, SoldierHeadContent);
    head->gameObject->SetActive(true);
    head->initObj = kind;
    // Reading gives a kind that has no record its first.
    PlayerDatas::It().SoldierDatas->Get(kind->saveKey);

    head->button = head->gameObject->GetComponent<Button>();
    // The prefab's child order is part of the contract: the highlight comes first and the icon
    // second.
    head->highLightImg = head->gameObject->Child(0)->GetComponent<Image>();
    head->icon = head->gameObject->Child(1)->GetComponent<Image>();
    head->icon->sprite = kind->Icon;
    headUIs.push_back(head);
    return head;
}

// Kept apart from AddHead so that a subclass can show a head without making it selectable, as the
// barracks does for locked kinds.
void FighterUpgradeContent::MakeSelectable(const Shared<soldierUI>& head) {
    head->button->onClick.Add(this, [this, head] { ChangeSoldierUI(head); });
}

void FighterUpgradeContent::Open() {
    SetActive(true);
    // BuildHeads must have made at least one head, since front has no meaning for an empty list.
    ChangeSoldierUI(headUIs.front());
}

void FighterUpgradeContent::ChangeSoldierUI(Shared<soldierUI> head) {
    // Nothing is selected before the first call, so there may be no highlight to turn off.
    if (currentSoldier) currentSoldier->highLightImg->SetActive(false);
    currentSoldier = std::move(head);
    currentSoldier->highLightImg->SetActive(true);
    RefreshView();
}

void FighterUpgradeContent::RefreshView() {
    // This must come first, because it falls back to the first head when none is selected and the
    // lines below read currentSoldier.
    TryShowUpgradeContent();
    const FighterStanding standing(*currentSoldier->initObj);
    prop_Content.levelT->SetText("LV" + ToText(standing.saveLevel));
    prop_Content.healthT->SetText(Describe(standing, &FightRoleObj::Hp, &FightRoleObj::HpAdd));
    prop_Content.attackT->SetText(Describe(standing, &FightRoleObj::Attack, &FightRoleObj::AttackAdd));
    prop_Content.nameT->SetText(standing.Title());
}

void FighterUpgradeContent::TryShowUpgradeContent() {
    if (!currentSoldier) currentSoldier = headUIs.front();
    if (!UpgradeContent) return;

    const Ref<FightRoleObj> kind = currentSoldier->initObj;
    const FighterStanding standing(*kind);
    const LevelUpData* step = standing.NextStep();
    if (!step) {
        UpgradeContent->Hide();
        return;
    }

    // The kind is captured, not currentSoldier, so the action stays with the fighter whose step is
    // shown. LevelUp itself neither tests the conditions nor takes the price.
    UpgradeContent->Show(*step, Action(this, [this, kind] { LevelUp(kind); }));
    const bool breakthrough = standing.saveLevel == BreakthroughLevel(*kind, standing.saveLevel);
    UpgradeContent->upgradeBtn->GetComponentInChildren<LanguagePitch>(Search::IncludeInactive)
        ->SetKey(breakthrough ? BreakthroughText : UpgradeText);
}

void FighterUpgradeContent::LevelUp(Ref<FightRoleObj> kind) {
    // Read anew: soldiers fall and get up while the page is open.
    auto& records = *PlayerDatas::It().SoldierDatas;
    PlayerDatas::SoldierData record = records.Get(kind->saveKey);
    // Taken before the level rises, so the event below reports the level that was left and not the
    // one reached.
    const int tierLevel = kind->SaveLevel_ToCurrentLevel(record.level);

    ++record.level;
    // A tier level of 1 just after a raise means that a new tier has begun. Soldiers of another
    // tier may need a different number of people, so the old count might no longer fit.
    if (NewTierReleasesAllotment() && kind->SaveLevel_ToCurrentLevel(record.level) == 1)
        record.pitch_count = 0;
    records.Set(kind->saveKey, record);
    // The hall applies what it sells as it closes; its own list of attributes must show the new level before.
    if (kind.As<HeroObj>()) Hero::Instance()->UpdateProperty();

    // RefreshView is overridden in the barracks, so there this also brings the people needed and
    // the badges up to date.
    ChangeSoldierUI(currentSoldier);
    AnalyticsMgr::DesignEvent("soldier_upgrade", {{"lv", tierLevel}, {"save_key", kind->saveKey}});
}

void FighterUpgradeContent::ShowDetails() const {
    const auto list = Registry().Get("PropertyListUIContent")->GetComponent<PropertyListUIContent>();
    const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel(LanguageConfig::Get(DetailsText));
    dialog->AddCustomChild(list, dialog->itemContent)->Init(currentSoldier->initObj);
}

REFLECT(FighterUpgradeContent::Prop_Content) {
    FIELDS(nameT, levelT, healthT, attackT, costT, detailBtn);
}
REFLECT(FighterUpgradeContent, UIBase) {
    FIELDS(SoldierHeadContent, SoldierHeadPrefab, prop_Content, UpgradeContent);
}
