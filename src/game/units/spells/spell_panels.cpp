/*
 * Shows two popups that stop game time when they open and set it running when they close. One
 * describes a single item. The other lists the spells and hands out a random few for a watched
 * video, after which a cooldown blocks its button. The cooldown and the number of videos are kept
 * in the player's saved timers: Init reads the cooldown, OnFrame counts it down, and
 * OnVideoWatched writes both before it gives the award.
 */
#include "game/units/spells/spell_panels.h"

#include <unordered_set>

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/time_mgr.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"
#include "game/services/reward_ads_button.h"
#include "game/units/spells/skill_obj.h"
#include "game/world/treasure/vending_machine.h"

namespace {

constexpr int SpellsPerVideo = 2;
constexpr int FewestCharges = 2;
constexpr int MostCharges = 3;

// Draws different spells by trying again: a spell that was already taken erases nothing from
// undrawn and is passed over. Draws of B, B, A award B and A. With fewer spells than
// SpellsPerVideo, undrawn runs empty and ends the loop, and with none the award is empty.
List<PlayerDatas::ItemCountData> DrawSpells() {
    const List<Ref<SkillObj>>& spells = Registry().SkillObjs;
    std::unordered_set<Ref<SkillObj>> undrawn(spells.begin(), spells.end());
    List<PlayerDatas::ItemCountData> award;
    while (award.Count() < SpellsPerVideo && !undrawn.empty()) {
        const Ref<SkillObj> spell = spells[Random::Range(0, spells.Count())];
        // The upper bound is left out by Random::Range, so the + 1 makes 3 charges possible.
        if (undrawn.erase(spell) > 0) award.push_back({spell, Random::Range(FewestCharges, MostCharges + 1)});
    }
    return award;
}

} // namespace

// The panel comes back filled but not open, so the caller has to call Open.
Ref<SpellTipsPanel> SpellTipsPanel::Create(const ItemBaseObj& item, int descID) {
    const Ref<SpellTipsPanel> tips =
        CreateInstance(Registry().Get("SpellTipsPanel")->GetComponent<SpellTipsPanel>());
    tips->Init();
    tips->SetDesc(LanguageConfig::Get(descID));
    tips->SetIcon(item.Icon);
    tips->SetName(LanguageConfig::Get(item.nameID));
    return tips;
}

void SpellTipsPanel::SetName(const std::string& text) {
    nameT->SetText(text);
}

void SpellTipsPanel::SetIcon(Ref<Sprite> sprite) {
    icon->sprite = sprite;
}

void SpellTipsPanel::SetDesc(const std::string& text) {
    descT->SetText(text);
}

void SpellTipsPanel::Open(bool refresh) {
    TimeMgr::SetTimeScale(0);
    PopupPanel::Open(refresh);
}

void SpellTipsPanel::Close() {
    TimeMgr::SetTimeScale(1);
    PopupPanel::Close();
}

void SkillBuyPanel::Init() {
    PopupPanel::Init();
    awardAdsBtn->OnSeccessCustomEvent.Add(this, &SkillBuyPanel::OnVideoWatched);
    for (const Ref<SkillObj>& skill : Registry().SkillObjs) AddEntry(skill);

    // A wall-clock second at which the cooldown ends, not a number of seconds left.
    refreshTime = PlayerDataHelper::GetTimer(VendingMachineController::coolTimeKey);
    SetCoolingDown(Utility::CurrentTime() < refreshTime);
}

void SkillBuyPanel::AddEntry(Ref<SkillObj> skill) {
    const Ref<SceneObject> entry = Instantiate(itemPrefab, itemContent);
    // Switched on explicitly, so the entry shows whatever state the template is in.
    entry->SetActive(true);
    entry->GetComponentInChildren<Image>()->sprite = skill->Icon;
    entry->GetComponentInChildren<Button>()->onClick.Add(
        [skill] { SpellTipsPanel::Create(*skill, skill->descID)->Open(true); });
}

// The timer text doubles as the flag for a running cooldown: OnFrame does nothing while it is
// hidden.
void SkillBuyPanel::SetCoolingDown(bool cooling) {
    adsTimerText->SetActive(cooling);
    awardAdsBtn->SetEnabled(!cooling);
    awardAdsBtn->GetComponent<Button>()->SetInteractable(!cooling);
}

void SkillBuyPanel::OnFrame() {
    if (!adsTimerText->Node().ActiveSelf()) return;
    const int left = refreshTime - Utility::CurrentTime();
    adsTimerText->SetText(Utility::IntToTimeString(left));
    // Zero still counts as waiting here. With refreshTime 1000, the button comes back once the
    // clock reads 1001.
    if (left < 0) SetCoolingDown(false);
}

// The count is kept in the same store as the timers. CoolTimeAfter gets the number from before
// this video, so the first one passes 0. SaturatingAdd holds the count at its limit instead of
// letting it wrap.
void SkillBuyPanel::OnVideoWatched() {
    const int watched = PlayerDataHelper::GetTimer(VendingMachineController::adsUseCountKey);
    PlayerDataHelper::SetTimer(VendingMachineController::adsUseCountKey, SaturatingAdd(watched, 1));
    const int cooldown = machineController->CoolTimeAfter(watched);
    PlayerDataHelper::SetTimer(VendingMachineController::coolTimeKey, Utility::CurrentTime() + cooldown);
    AwardFunc();
}

// Closing first sets game time running before the award is given. BuyCallback needs
// machineController, which Close can do without.
void SkillBuyPanel::AwardFunc() {
    Close();
    PlayerDataHelper::GetAward(DrawSpells(), true);
    machineController->BuyCallback();
}

void SkillBuyPanel::Open(bool refresh) {
    PopupPanel::Open(refresh);
    TimeMgr::SetTimeScale(0);
}

void SkillBuyPanel::Close() {
    TimeMgr::SetTimeScale(1);
    PopupPanel::Close();
    // After a video the new cooldown has already been saved when this refresh runs.
    if (machineController && machineController->HeadUIPrefab) machineController->HeadUIPrefab->RefreshView();
}

REFLECT(SpellTipsPanel, PopupPanel) {
    FIELDS(icon, nameT, descT);
}

// machineController is not among these fields, so code has to set it before a video is rewarded.
REFLECT(SkillBuyPanel, PopupPanel) {
    FIELDS(awardAdsBtn, itemContent, itemPrefab, adsTimerText);
}
