// GuideControl: the older tutorial, whose numbered steps are written out here instead of being authored.
// Its waits look their building up anew each frame, since a map change replaces it.

#include "engine/platform/preferences.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/common_text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/guide/guide_control.h"
#include "game/guide/pointing.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/barracks_panel.h"
#include "game/screens/buildings/building_panel.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/screens/hud/top_bar.h"
#include "game/screens/intro.h"
#include "game/screens/loading_panel.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/building_obj.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/paths/guide_line.h"
#include "game/world/squad/team.h"

using BuildID = AllEnums::BuildID;

namespace {

constexpr int WalkTip = 47;
constexpr int GoHomeTip = 72;
constexpr int RepairTribeTip = 98;
constexpr int RepairBarracksTip = 99;
constexpr int AllotTip = 102;
constexpr int RepairBridgeTip = 103;
constexpr int FightTip = 104;
constexpr int UpgradeTribeTip = 105;
constexpr int ClosePanelTip = 180;

// The population that RaiseFirstSoldiers sets, whatever number of soldiers it is asked to add.
constexpr int FirstPopulation = 3;
constexpr int BridgeIndex = 101;
constexpr Vec3 FirstEnemyPlace{38.6f, 2, 117.3f};

void ShowTopTip(int textID) {
    Guide::ShowTip(textID, GuideTips::Pos::top);
}

void AnnounceUnlock(BuildID kind) {
    UIManager::It()->ShowTips(
        LanguageConfig::Format(CommonText::Unlocked, BuildingObj::Of(kind)->DisplayName()), 4);
}

// Empty while no building of that kind is registered.
Ref<SceneObject> PlaceOf(BuildID kind) {
    const Ref<BuildingModel> building = BuildingModel::Find(kind);
    return building ? building->Node() : Ref<SceneObject>();
}

Wait UntilRegistered(BuildID kind) {
    return Until([kind] { return static_cast<bool>(BuildingModel::Find(kind)); });
}

// A building that is not registered counts as not repaired, so the wait simply goes on through a
// map change.
Wait UntilRepaired(BuildID kind) {
    return Until([kind] {
        const Ref<BuildingModel> building = BuildingModel::Find(kind);
        return building && building->GetComponentInParent<FixableInMap>()->isFixed;
    });
}

// Needs the building to be registered for either answer. Waiting for a closed panel therefore does
// not end just because the building is missing from the map.
Wait UntilPanel(BuildID kind, bool open) {
    return Until(
        [kind, open] { return BuildingModel::Find(kind) && Guide::IsOpen(Guide::PanelOf(kind)) == open; });
}

Ref<BridgeController> Bridge() {
    return Guide::FindByIndex<BridgeController>(&BridgeController::Index, BridgeIndex);
}

// False while there is no hero.
bool IsHeroFighting() {
    return Hero::Instance() && Hero::Instance()->Fight_Mode.Value();
}

// Steps await this, so what follows it begins with the input free again.
Routine HoldHero(float duration) {
    *Hero::LockInput = true;
    co_await Seconds(duration);
    *Hero::LockInput = false;
}

// Sets the population outright but adds the soldiers to those of the first kind already saved. The
// record is edited as a local copy, so it has to be stored with Set before the team is rebuilt.
void RaiseFirstSoldiers(int count) {
    PlayerDatas& player = PlayerDatas::It();
    player.PeopleCount->SetValue(FirstPopulation);
    const std::string key = Registry().SoldierObjs[0]->SaveKey();
    PlayerDatas::SoldierData soldiers = player.SoldierDatas->Get(key);
    soldiers.pitch_count = SaturatingAdd(soldiers.pitch_count, count);
    player.SoldierDatas->Set(key, soldiers);
    Hero::Squad()->SoldierPitchChange_ToResetTeam();
}

} // namespace

// Resumes the tutorial at the saved step, or at the preset one when ReadSaveData is off. Once the
// tutorial is over, a player who does not read the save and has no people gets the first soldiers
// here instead of in step 3.
Task GuideControl::Init() {
    if (ReadSaveData) CurrentGuideStep = PlayerDatas::It().GuideCurrentStep->Value();
    if (CurrentGuideStep < totalGuideStep) {
        // Tips and frames would otherwise start under the loading panel.
        co_await While([] { return Guide::IsOpen(UIManager::It()->LoadingPanel()); });
        // Not awaited, so the loading manager below does not wait for the step to end.
        StartGuideStep(CurrentGuideStep);
    } else if (!ReadSaveData && PlayerDatas::It().PeopleCount->Value() == 0) {
        // RaiseFirstSoldiers reaches for the hero's squad, so the hero has to exist first.
        co_await Until([] { return static_cast<bool>(Hero::Instance()); });
        RaiseFirstSoldiers(FirstPopulation);
    }
    if (StartLoadingManager) StartLoadingManager->Init();
}

// Saves the step as it starts, not as it ends, so a game loaded midway repeats that step from its
// beginning. Each routine must therefore cope with work that is already done. The routines choose
// their successor themselves through NextStep or JumpTo; a number without a case, such as 5,
// starts nothing and leads nowhere.
Task GuideControl::StartGuideStep(int step) {
    ShowStepT->SetText(ToText(step));
    CurrentGuideStep = step;
    AnalyticsMgr::guide_event("guide_started", step);
    SaveToStep(step);

    switch (step) {
        case 1: co_await TeachWalking(); break;
        case 2: co_await TeachRepair(); break;
        case 3: co_await GrantFirstSoldiers(); break;
        case 4: co_await LeadToBarracks(); break;
        case 6: co_await TeachAllotment(); break;
        case 7: co_await LeadToBridge(); break;
        case 8: co_await StageFirstFight(); break;
        case 9: co_await LeadHome(); break;
        case 10: co_await TeachUpgrade(); break;
        case 11: co_await ShowHeroHall(); break;
        case totalGuideStep: UIManager::It()->StartTopContent->UpdateAllItemShow(); break;
        default: break;
    }
}

void GuideControl::SaveToStep(int step) {
    PlayerDatas::It().GuideCurrentStep->SetValue(step);
}

// Cleans up the current step at once and starts the next after the delay, with isInIntevar true in
// between. The start runs as a routine of its own, so the calling step can finish.
void GuideControl::NextStep(float delaytime) {
    EndGuideStep(CurrentGuideStep);
    isInIntevar = true;
    StartRoutine(StartNextAfter(delaytime));
}

Routine GuideControl::StartNextAfter(float delay) {
    if (delay > 0) co_await Seconds(delay);
    isInIntevar = false;
    // The number is read after the delay, so it follows whatever step is current by then.
    StartGuideStep(CurrentGuideStep + 1);
}

// Goes to any step without a delay, and without marking an interval as NextStep does.
void GuideControl::JumpTo(int step) {
    EndGuideStep(CurrentGuideStep);
    StartGuideStep(step);
}

// Takes away what a step may have left on the screen, the mask listeners included, so that they do
// not fire in the next one. It has to run before CurrentGuideStep changes, because the event
// reports that field.
void GuideControl::EndGuideStep(int step) {
    HideHole();
    rectMaskBtn->onClick.Clear();
    allMaskBtnContent->SetActive(false);
    allMaskBtn->onClick.Clear();
    GuideTips->Close();
    AnalyticsMgr::guide_event("guide_finished", CurrentGuideStep);
}

// The start position is captured when the wait is built. The step ends once the hero is more than
// 2 away from it, in any direction.
Routine GuideControl::TeachWalking() {
    ShowTopTip(WalkTip);
    co_await Until(
        [start = Hero::GetHeroPosition()] { return Distance(Hero::GetHeroPosition(), start) > 2; });
    NextStep(0.5f);
}

// The path is removed only after the repair. The hero is then held for 2 seconds, and step 3
// follows without a further delay to open the same building's panel.
Routine GuideControl::TeachRepair() {
    ShowTopTip(RepairTribeTip);
    co_await UntilRegistered(BuildID::Tribe);
    BuildingModel::GuideHeroTo(BuildID::Tribe, 0);
    co_await UntilRepaired(BuildID::Tribe);
    PathUIMgr::It()->DestroyPath();
    HideTip();
    co_await HoldHero(2);
    NextStep(0);
}

// Opens the panel itself, then grants 2 soldiers while it is showing.
Routine GuideControl::GrantFirstSoldiers() {
    co_await UntilRegistered(BuildID::Tribe);
    const Ref<PopupPanel> panel = Guide::PanelOf(BuildID::Tribe);
    panel->closeBtnShowTime = 0.5f;
    panel->Open(true);
    RaiseFirstSoldiers(2);

    co_await Seconds(0.5f);
    // The panel may have been closed during the half second, and then there is no button to frame.
    if (Guide::IsOpen(panel)) {
        ShowTopTip(ClosePanelTip);
        Guide::Frame(panel->ExitBtns[0]->Node());
    }
    co_await UntilPanel(BuildID::Tribe, false);
    NextStep(0.5f);
}

// Jumps to 6 at the end, since step 5 has no case.
Routine GuideControl::LeadToBarracks() {
    AnnounceUnlock(BuildID::Barrack);
    CCLookTarget(PlaceOf(BuildID::Barrack), 1.5f, 1.2f);
    // The wait equals the look's first number plus twice its second: 1.5 + 2 * 1.2 = 3.9.
    // ShowHeroHall keeps the same sum with 1.5 + 2 * 1.5 = 4.5, so change them together.
    co_await Seconds(3.9f);
    ShowTopTip(RepairBarracksTip);
    BuildingModel::GuideHeroTo(BuildID::Barrack, 0);
    co_await UntilRepaired(BuildID::Barrack);
    JumpTo(6);
}

Routine GuideControl::TeachAllotment() {
    // Already true when coming from step 4, but a loaded game can start here before the building
    // is registered.
    co_await UntilRepaired(BuildID::Barrack);
    co_await HoldHero(2);
    // A map change during the hold can have taken the building away, and its panel is needed next.
    if (!BuildingModel::Find(BuildID::Barrack)) co_await UntilRegistered(BuildID::Barrack);
    const auto panel = Guide::PanelOf(BuildID::Barrack).As<SoldierUpgradePanel>();
    panel->Open(true);

    co_await Seconds(0.2f);
    if (Guide::IsOpen(panel)) {
        Guide::ShowTip(AllotTip, GuideTips::Pos::bottom);
        Guide::FrameSecondAllotment(*panel);
    }
    // Counts allotted soldiers whether or not the panel is open. With 3 or more already allotted,
    // the step passes straight through.
    co_await Until([] { return Guide::AllottedSoldiers() > 2; });
    rectMaskBtn->SetActive(true);
    NextStep(0.1f);
}

// The previous step leaves the barracks panel open, so the tip waits for the player to close it.
Routine GuideControl::LeadToBridge() {
    co_await UntilPanel(BuildID::Barrack, false);
    ShowTopTip(RepairBridgeTip);
    Guide::LineTo(Bridge());
    co_await Until([] {
        const Ref<BridgeController> bridge = Bridge();
        return bridge && bridge->isFixed;
    });
    PathUIMgr::It()->DestroyPath();
    NextStep(0.5f);
}

// Ends by jumping to totalGuideStep, so steps 9 to 11 do not follow the fight.
Routine GuideControl::StageFirstFight() {
    ShowTopTip(FightTip);
    const Ref<Enemy> enemy =
        Instantiate(guideEnemyPrefab->prefab, FirstEnemyPlace, Quat())->GetComponent<Enemy>();
    enemy->Init(guideEnemyPrefab, enemy->isElite);
    Guide::LineTo(enemy);
    // Any fight of the hero ends the guide line, not just one with this enemy.
    co_await Until([] { return IsHeroFighting(); });
    PathUIMgr::It()->DestroyPath();
    // An enemy whose object is gone counts as beaten, or the step could wait forever.
    co_await Until([enemy] { return !enemy || enemy->IsDead(); });
    JumpTo(totalGuideStep);
}

// Waits for the fight to end and for the building to be registered before it draws the way there.
// The player has to open the panel.
Routine GuideControl::LeadHome() {
    co_await Until([] { return !IsHeroFighting() && BuildingModel::Find(BuildID::Tribe); });
    BuildingModel::GuideHeroTo(BuildID::Tribe, 0);
    ShowTopTip(GoHomeTip);
    co_await UntilPanel(BuildID::Tribe, true);
    PathUIMgr::It()->DestroyPath();
    NextStep(0.5f);
}

Routine GuideControl::TeachUpgrade() {
    ShowTopTip(UpgradeTribeTip);
    if (!BuildingModel::Find(BuildID::Tribe)) co_await UntilRegistered(BuildID::Tribe);
    const auto panel = Guide::PanelOf(BuildID::Tribe).As<TribeCenterPanel>();
    const Ref<Button> upgrade = panel->UpgradeContent->upgradeBtn;
    panel->Open(true);

    co_await Seconds(0.1f);
    if (upgrade) {
        Guide::Frame(upgrade->Node());
        // The flag is shared, so the listener still has a valid one should it outlive this
        // routine.
        const Shared<bool> pressed = MakeShared<bool>(false);
        const Token listener = upgrade->onClick.Add([pressed] { *pressed = true; });
        // Also ends when the button itself disappears, as a press could then no longer come.
        co_await Until([pressed, upgrade] { return *pressed || !upgrade; });
        if (upgrade) upgrade->onClick.Remove(listener);
    }

    co_await Seconds(0.1f);
    // Only a level of exactly 2 leads on to step 11. At level 1 or 3 the tutorial goes to its last
    // step.
    if (PlayerDataHelper::GetBuildingLevel(BuildID::Tribe) == 2) {
        NextStep(0);
    } else {
        JumpTo(totalGuideStep);
    }
}

Routine GuideControl::ShowHeroHall() {
    // TeachUpgrade opened this panel, and the look at the hall waits until it is closed.
    co_await UntilPanel(BuildID::Tribe, false);
    co_await Seconds(0.5f);
    AnnounceUnlock(BuildID::Hero);
    // This look takes the place of the hall's own.
    Preferences::SetInt("OnUnlockAction_" + ToText(static_cast<int>(BuildID::Hero)), 1);
    CCLookTarget(PlaceOf(BuildID::Hero), 1.5f, 1.5f);
    co_await Seconds(4.5f);
    NextStep(0.5f);
}
