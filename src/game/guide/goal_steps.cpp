/*
 * Carries out the goals of the guide: each can report progress to the head UI, say whether it is
 * reached, and show the player where to go. Level goals read the saved levels, so progress made
 * earlier counts. Gathering and killing goals add up the events handed to them in a saved
 * StepCounter. Goals about an object on the map look it up by index and stay unfinished until it
 * is found.
 */
#include "game/guide/goal_steps.h"

#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/controls.h"
#include "game/core/world_space.h"
#include "game/guide/guide_control.h"
#include "game/guide/pointing.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/barracks_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/items/items.h"
#include "game/world/maps/transport_point.h"

using BuildID = AllEnums::BuildID;

namespace {

constexpr int NothingNearbyText = 398;
constexpr int PressUpgradeTabTip = 459;
constexpr int PressSoldierTip = 460;

/// The soldier level whose goal comes with a walk-through.
constexpr int FirstUpgrade = 2;
constexpr float GatherSearchRadius = 50;

// The head UI takes floats, while the goals count in whole numbers.
void ShowProgress(const GuideControl& control, int current, int target) {
    control.headUI->UpdateProgress(static_cast<float>(current), static_cast<float>(target));
}

// Looks at colliders within 50 of the hero and keeps sources of this item that still have
// something left. A source with several colliders is listed more than once, which does not change
// the nearest. Empty when nothing fits.
Ref<InteractiveItem> NearestSourceOf(Ref<ItemBaseObj> item) {
    const Vec3 hero = Hero::GetHeroPosition();
    List<Ref<InteractiveItem>> sources;
    for (const Ref<Collider>& collider : Physics::OverlapSphere(hero, GatherSearchRadius)) {
        const Ref<InteractiveItem> source = collider->GetComponent<InteractiveItem>();
        if (source && source->MainItemObj() == item && source->Count > 0) sources.push_back(source);
    }
    return Utility::GetClosest(sources, hero);
}

} // namespace

// The saved value is opened on first use, under a key made of the step and the counter: a saveKey
// of "wood" and a name of "count" give "guide/wood/count". The key stays fixed from then on, so a
// counter must serve one step, and renaming either part loses the progress.
int StepCounter::Get(const GuidePitchBase& step) {
    if (!saved) saved = MakeShared<AutoSaveData<int>>("guide/" + step.saveKey + "/" + name, 0);
    return saved->Value();
}

void StepCounter::Add(const GuidePitchBase& step, int amount) {
    saved->SetValue(SaturatingAdd(Get(step), amount));
}

void GuideTarget_BuildingLevel::UpdateFunc(Ref<GuideControl> control) {
    ShowProgress(*control, PlayerDataHelper::GetBuildingLevel(buildID), level);
}

bool GuideTarget_BuildingLevel::IsFinished() {
    return PlayerDataHelper::GetBuildingLevel(buildID) >= level;
}

void GuideTarget_BuildingLevel::ShowGuide() {
    BuildingModel::GuideHeroTo(buildID);
}

int GuideTarget_RoleLevel::SavedLevel() const {
    return PlayerDatas::It().SoldierDatas->Get(roleObj->SaveKey()).level;
}

// Does nothing until the barracks is registered, since the walk-through uses its panel. That
// walk-through is kept to soldiers with a target level of 2.
void GuideTarget_RoleLevel::UpdateFunc(Ref<GuideControl> control) {
    if (!BuildingModel::Find(BuildID::Barrack)) return;
    ShowProgress(*control, SavedLevel(), level);
    if (roleObj.As<SoldierObj>() && level == FirstUpgrade) {
        WalkThrough(*Guide::PanelOf(BuildID::Barrack).As<SoldierUpgradePanel>());
    }
}

// Makes at most one move per call and remembers its place in currentStep. It goes from the open
// panel to the tab and on to the soldier's head, and the Await states do nothing here until a
// press moves them on. If there is no tab to point at, it skips straight to the head.
void GuideTarget_RoleLevel::WalkThrough(const SoldierUpgradePanel& panel) {
    if (currentStep == AwaitPanel && panel.Node().ActiveSelf()) {
        Pause(1, true);
        currentStep = ShowTab;
    } else if (currentStep == ShowTab) {
        const bool pointed =
            Guide::PointAtTab(panel.toggles[1], PressUpgradeTabTip, GoTo(currentStep, ShowHead, 0.5f));
        currentStep = pointed ? AwaitTab : ShowHead;
    } else if (currentStep == ShowHead) {
        PointAtHead(panel);
        currentStep = AwaitHead;
    }
}

void GuideTarget_RoleLevel::PointAtHead(const SoldierUpgradePanel& panel) {
    const SoldierUpgradeContent& page = *panel.SoldierUpgradeContent;
    // The page already shows this soldier, so there is nothing to press.
    if (page.currentSoldier && page.currentSoldier->initObj == roleObj) return;
    for (const auto& head : page.headUIs) {
        if (head->initObj != roleObj) continue;
        Guide::ShowTip(PressSoldierTip);
        Guide::FrameButton(head->button, GoTo(currentStep, LeftToPlayer));
    }
}

// A hero's goal leads to the hero hall, a soldier's to the barracks.
void GuideTarget_RoleLevel::ShowGuide() {
    if (roleObj.As<HeroObj>()) BuildingModel::GuideHeroTo(BuildID::Hero);
    if (roleObj.As<SoldierObj>()) BuildingModel::GuideHeroTo(BuildID::Barrack);
}

// Compares the highest level in the saved tower data, not that of a current run.
bool GuideTarget_TowerLevel::IsFinished() {
    return PlayerDatas::It().TowerData->Value()->maxLevel >= level;
}

bool GuideTarget_TowerLevel::CanReceive() {
    return Guide::HasSecondMap();
}

void GuideTarget_TowerLevel::ShowGuide() {
    Guide::PointAtTower();
}

void GuideTarget_Interact::UpdateFunc(Ref<GuideControl> control) {
    // Clamped for display alone: 13 gathered of 10 shows as 10 of 10, while the counter keeps 13.
    ShowProgress(*control, Clamp(currentCount.Get(*this), 0, count), count);
}

// Without the minimap, a line leads to the nearest source, and a tip appears when none is within
// reach.
void GuideTarget_Interact::ShowGuide() {
    if (guideType == GuideType::Minimap) {
        minimapGuideArg.Show();
    } else if (const Ref<InteractiveItem> source = NearestSourceOf(itemObj)) {
        Guide::LineTo(source, 5);
    } else {
        UIManager::It()->ShowTips(NothingNearbyText);
    }
}

// Other items are ignored, and a matching one adds the amount gathered, not one per action.
void GuideTarget_Interact::OnInteract(Ref<ItemObj> item, int gathered) {
    if (item == itemObj) currentCount.Add(*this, gathered);
}

void GuideTarget_KillEnemy::UpdateFunc(Ref<GuideControl> control) {
    ShowProgress(*control, Clamp(killedCount.Get(*this), 0, count), count);
}

// Compares the kind of enemy, so any enemy of that kind counts as one.
void GuideTarget_KillEnemy::OnKillEnemy(Ref<Enemy> enemy) {
    if (enemy->roleObj == enemyObj) killedCount.Add(*this, 1);
}

bool Guide_FixBuilding::IsFinished() {
    currentStep.Get(*this);
    // The panel must be closed too, so the goal does not end while the player is still looking at
    // it. On a map without the building it stays unfinished, whatever level is saved.
    return BuildingModel::Find(buildID) && PlayerDataHelper::GetBuildingLevel(buildID) > 0 &&
           !Guide::IsOpen(Guide::PanelOf(buildID));
}

void Guide_FixBuilding::ShowGuide() {
    BuildingModel::GuideHeroTo(buildID);
}

void Guide_FixableInMap::UpdateFunc(Ref<GuideControl> control) {
    // Searched on each update until it is found, then kept.
    if (!obj) obj = Guide::FindByIndex<FixableInMap>(&FixableInMap::Index, fixableIndex);
}

bool Guide_FixableInMap::IsFinished() {
    return obj && obj->isFixed;
}

void Guide_FixableInMap::ShowGuide() {
    Guide::LineTo(obj);
}

void Guide_OpenTranportPoint::UpdateFunc(Ref<GuideControl> control) {
    // Found and kept in the same way as the object of Guide_FixableInMap.
    if (!obj) obj = Guide::FindByIndex<TransportPoint>(&TransportPoint::index, Index);
}

bool Guide_OpenTranportPoint::IsFinished() {
    return obj && obj->isOpened;
}

void Guide_OpenTranportPoint::ShowGuide() {
    Guide::LineTo(obj);
}

REFLECT_ENUM(GuideType, Minimap, Guideline);

REFLECT(GuideTarget_BuildingLevel, GuidePitchBase) {
    FIELDS(buildID, level);
}

REFLECT(GuideTarget_RoleLevel, GuidePitchBase) {
    FIELDS(roleObj, level);
}

REFLECT(GuideTarget_TowerLevel, GuidePitchBase) {
    FIELDS(level);
}

// The running count is not among the fields, as StepCounter stores it with the player's progress.
REFLECT(GuideTarget_Interact, GuidePitchBase) {
    FIELDS(itemObj, count, guideType, minimapGuideArg);
}

REFLECT(GuideTarget_KillEnemy, GuidePitchBase) {
    FIELDS(enemyObj, count, clickGuide);
}

REFLECT(Guide_FixBuilding, GuidePitchBase) {
    FIELDS(buildID);
}

REFLECT(Guide_FixableInMap, GuidePitchBase) {
    FIELDS(fixableIndex);
}

REFLECT(Guide_OpenTranportPoint, GuidePitchBase) {
    FIELDS(Index);
}

REFLECT(Guide_ReturnTrue, GuidePitchBase) {}
