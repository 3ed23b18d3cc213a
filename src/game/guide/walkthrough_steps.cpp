/*
 * Drives tutorial steps that walk the player through the barracks, equipment, storehouse, tower
 * and minimap screens. Each UpdateFunc is a small state machine over an integer sub-step: the
 * first Await state watches for the screen, a Show state puts a tip and the hole on one control,
 * and the action given to that hole moves the sub-step on. ShowGuide gives the opening hint that
 * leads to the awaited screen. The equipment, tower and minimap steps stay in a Show state and try
 * again on the next update when its control is not there yet.
 */
#include "game/guide/walkthrough_steps.h"

#include <cstdint>

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/guide/guide_control.h"
#include "game/guide/pointing.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/allotment.h"
#include "game/screens/barracks/barracks_panel.h"
#include "game/screens/buildings/storehouse_panel.h"
#include "game/screens/equipment/equipment_cell.h"
#include "game/screens/equipment/equipment_detail.h"
#include "game/screens/equipment/equipment_screen.h"
#include "game/screens/hud/building_btn.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/minimap/minimap_items.h"
#include "game/screens/minimap/minimap_panel.h"
#include "game/tower/tower_entrance.h"
#include "game/ui/publish_panel.h"
#include "game/ui/tab_control.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/hero/hero_equipment.h"
#include "game/units/role_obj.h"
#include "game/world/buildings/building_model.h"
#include "game/world/maps/transport_point.h"

using BuildID = AllEnums::BuildID;

namespace {

// Text ids for Guide::ShowTip; changing one changes what the player reads at that sub-step.
constexpr int AllotTip = 102;
constexpr int QuickRespawnTip = 448;
constexpr int OpenEquipmentTip = 453;
constexpr int PressPieceTip = 454;
constexpr int EquipTip = 455;
constexpr int PressAffixTip = 456;
constexpr int RerollTip = 457;
constexpr int ReplaceAffixTip = 458;
constexpr int OpenMinimapTip = 461;
constexpr int TravelTip = 462;
constexpr int PressAllotmentTabTip = 463;
constexpr int ShareOutTip = 464;
constexpr int PressProductionTabTip = 465;
constexpr int CollectTip = 466;
constexpr int EnterTowerTip = 468;

constexpr auto Bottom = GuideTips::Pos::bottom;
/// How long a screen takes to settle after a press.
constexpr float Settle = 0.5f;

/// Button rows and affix lists have two children before the first that is added.
constexpr int FirstAdded = 2;
// Compared with >=, so a soldier at level 10 does not count and one at level 11 does.
constexpr int SecondTierLevel = 11;
// Added to Utility::CurrentTime(), so it is in the unit of that clock.
constexpr int RespawnDelay = 20;
/// From this level of the tribe on, the hole takes in the row above too.
constexpr int SharingTribeLevel = 3;
constexpr int RowHeight = 220;

GameControllPanel& Hud() {
    return *UIManager::It()->GameControllPanel;
}

int PeopleWaiting() {
    return PlayerDatas::It().PeopleRespawn->Value().need_spawn_count;
}

// People who wait to respawn are still in the total, so they are taken off: 12 people with 2
// waiting leave 10. The total is widened first so that the subtraction cannot overflow an int.
std::int64_t PeoplePresent() {
    return std::int64_t{PlayerDatas::It().PeopleCount->Value()} - PeopleWaiting();
}

/// Keeps those who wait from returning by themselves before the player has pressed the button.
void PostponeRespawn() {
    // Works on a copy and writes the whole record back, so the number of people waiting is kept
    // and only the time moves.
    PlayerDatas::SoldierRespawnData respawn = PlayerDatas::It().PeopleRespawn->Value();
    respawn.next_spawn_time = Utility::CurrentTime() + RespawnDelay;
    PlayerDatas::It().PeopleRespawn->SetValue(respawn);
}

bool AnySoldierInSecondTier() {
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs) {
        if (PlayerDatas::It().SoldierDatas->Get(kind->SaveKey()).level >= SecondTierLevel) return true;
    }
    return false;
}

/// Coming home can allot more people than there are. The one slider in the hole may be unable to undo that.
bool IsAllotmentOver(const SoldierUpgradePanel& panel) {
    // Index 1 is the second kind of soldier, the same one whose slider Guide::FrameSecondAllotment
    // leaves touchable.
    const std::string framed = panel.SoldierPitchContent->soldierPitchItems[1].data->SaveKey();
    const std::int64_t surplus = Guide::AllottedSoldiers() - PeoplePresent();
    // With 10 people present and 13 allotted the surplus is 3. If the framed kind has 5 soldiers,
    // the player can take 3 back, so the sub-step goes on; if it has only 2, the slider cannot
    // undo it and the sub-step ends. With 8 allotted the surplus is -2, and the player still has
    // people to allot.
    return AnySoldierInSecondTier() || surplus == 0 ||
           surplus > PlayerDatas::It().SoldierDatas->Get(framed).pitch_count;
}

/// The first button in that child of the row; empty while there is no such child.
Ref<Button> ButtonIn(Ref<SceneObject> row, int child) {
    return row->Children().HasIndex(child) ? row->Child(child)->GetComponentInChildren<Button>()
                                           : Ref<Button>();
}

/// That child of the button row of the dialog that shows a View; empty while there is none.
template <class View>
Ref<Button> DialogButton(int child) {
    // The row is reached from the view: up to its PublishPanel, then to the parent of that panel's
    // button prefab, whose children are the dialog's buttons.
    const Ref<Component> view = FindObjectOfType<View>();
    return view ? ButtonIn(view->GetComponentInParent<PublishPanel>()->funcBtnPrefab->Node().Parent(), child)
                : Ref<Button>();
}

/// False, and nothing is shown, while the button is not there.
bool PointAt(Ref<Button> button, int tipID, GuideTips::Pos pos, Action then) {
    // The false result lets a caller keep its sub-step, so that the next update looks for the
    // button again.
    if (!button) return false;
    Guide::ShowTip(tipID, pos);
    Guide::FrameButton(button, std::move(then));
    return true;
}

void PointAtFeature(Ref<BuildingBtn> feature, int tipID) {
    Guide::ShowTip(tipID);
    Guide::Frame(feature->Node(), {feature, &BuildingBtn::OnClick});
}

void PointAtEquipment() {
    // The button is switched on first, so that the hole goes on something the player can see.
    Hud().EquipmentPanelBtn->SetActive(true);
    PointAtFeature(Hud().EquipmentPanelBtn, OpenEquipmentTip);
}

bool IsEquipmentOpen() {
    return Guide::IsOpen(Hud().EquipmentPanelBtn->FuncPanel());
}

// Inactive objects are searched too, so the content is found even while it is hidden. The result
// is dereferenced at once, so the panel and its content must exist.
const EquipmentUIContent& EquipmentScreen() {
    return *Hud().EquipmentPanelBtn->FuncPanel()->GetComponentInChildren<EquipmentUIContent>(
        Search::IncludeInactive);
}

Ref<EquipmentUIItem> FirstInBag() {
    const auto& bag = EquipmentScreen().EquipmentUIs;
    return bag.empty() ? Ref<EquipmentUIItem>() : bag.front();
}

Ref<EquipmentUIItem> LastWornOrFirstInBag() {
    Ref<EquipmentUIItem> cell = FirstInBag();
    // The loop does not stop at the first hit, so the last filled slot wins: with slots 0 and 3
    // filled, the piece in slot 3 is returned. With nothing worn it is the bag's first piece, and
    // with an empty bag too the result is empty.
    for (const auto& slot : EquipmentScreen().Slots) {
        if (slot.equipmentUI) cell = slot.equipmentUI;
    }
    return cell;
}

bool PointAtCell(Ref<EquipmentUIItem> cell, Action then) {
    if (!cell) return false;
    Guide::ShowTip(PressPieceTip);
    // The hole's action opens the detail view itself before it runs `then`, because the sub-steps
    // that follow look for buttons in that view.
    Guide::Frame(cell->Node(), [cell, then] {
        cell->ShowEquipmentDetail();
        then();
    });
    return true;
}

// Index 2 skips the two children that stand before the added affixes. Empty while the detail view
// is closed or has no affix to show.
Ref<Button> FirstAffixButton() {
    const auto detail = FindObjectOfType<EquipmentDetailContent>();
    return detail ? ButtonIn(detail->affixItemContent, FirstAdded) : Ref<Button>();
}

Ref<MiniMap_TransportItem> MarkerOn(const MiniMapContent& page, int transportIndex) {
    for (const auto& marker : page.GetComponentsInChildren<MiniMap_TransportItem>()) {
        if (marker->transportIndex == transportIndex) return marker;
    }
    return {};
}

} // namespace

void Guide_SoldierPanel::UpdateFunc(Ref<GuideControl> control) {
    // Looked up again on each update, so the step simply waits while the map has no barracks.
    model = BuildingModel::Find(BuildID::Barrack);
    if (!model) return;
    const Ref<SoldierUpgradePanel> panel = model->FuncPanel().As<SoldierUpgradePanel>();

    switch (currentStep) {
        case AwaitPanel:
            // GoTo returns an action. The second pair of parentheses runs it here, since no press
            // is being waited for.
            if (Guide::IsOpen(panel)) GoTo(currentStep, ShowTab, Settle)();
            break;
        case ShowTab: {
            const Action then = GoTo(currentStep, Respawn, Settle);
            // When PointAtTab returns false it has shown nothing and will not run `then`, so the
            // sub-step must move on to Respawn here or it would wait for a press that cannot come.
            currentStep =
                Guide::PointAtTab(panel->toggles[0], PressAllotmentTabTip, then) ? AwaitTab : Respawn;
            break;
        }
        // This state has no Await state of its own. It runs again on each update, which keeps
        // postponing the respawn until the press leads to ShowSlider.
        case Respawn: PointAtRespawn(*panel); break;
        case ShowSlider:
            PointAtSlider(*panel);
            currentStep = AwaitAllotment;
            break;
        case AwaitAllotment:
            if (IsAllotmentOver(*panel)) currentStep = AwaitClose;
            // No press takes this hole away, and it blocks all else, so it must not outlast its panel either.
            if (currentStep == AwaitClose || !Guide::IsOpen(panel)) {
                control->HideHole();
                control->HideTip();
            }
            break;
        case AwaitClose:
            if (!Guide::IsOpen(panel)) currentStep = Over;
            break;
        default: break;
    }
}

void Guide_SoldierPanel::PointAtRespawn(const SoldierUpgradePanel& panel) {
    // With nobody waiting there is nothing to bring back, so the button is passed over.
    if (PeopleWaiting() <= 0) {
        currentStep = ShowSlider;
        return;
    }
    PostponeRespawn();
    PointAt(panel.SoldierPitchContent->quiceRespawnBtn, QuickRespawnTip, GuideTips::Pos::center,
            GoTo(currentStep, ShowSlider, 0.3f));
}

void Guide_SoldierPanel::PointAtSlider(const SoldierUpgradePanel& panel) {
    // At tribe level 2 the plain tip is shown and the hole has no extra margin; at level 3 the
    // sharing tip comes with a margin of one row, 220.
    const bool sharesOut = PlayerDataHelper::GetBuildingLevel(BuildID::Tribe) >= SharingTribeLevel;
    Guide::ShowTip(sharesOut ? ShareOutTip : AllotTip, Bottom);
    Guide::FrameSecondAllotment(panel, sharesOut ? RowHeight : 0);
}

void Guide_SoldierPanel::UpdateFunc_Pausing(Ref<GuideControl> control) {
    // The clock for those who wait runs on while the step is paused, so it is pushed back here
    // too; otherwise they could return before the respawn button has been pointed at.
    if (currentStep == ShowTab) PostponeRespawn();
}

bool Guide_SoldierPanel::IsFinished() {
    // Over is the only state past AwaitClose. Until it is reached, anyone still waiting keeps the
    // step open, even when the other conditions hold.
    if (currentStep <= AwaitClose && PeopleWaiting() > 0) return false;
    // A soldier in the second tier is enough alone. Otherwise the barracks must exist, its panel
    // must be closed, and everyone present must be allotted; >= also accepts a surplus, which
    // IsAllotmentOver may have let through.
    const bool isDone = AnySoldierInSecondTier() || (BuildingModel::Find(BuildID::Barrack) &&
                                                     Guide::AllottedSoldiers() >= PeoplePresent() &&
                                                     !Guide::IsOpen(Guide::PanelOf(BuildID::Barrack)));
    // A finished step gets no further update in which to take the slider's hole away.
    if (isDone && currentStep == AwaitAllotment) {
        UIManager::It()->GuideControl()->HideHole();
        Guide::HideTip();
    }
    return isDone;
}

void Guide_SoldierPanel::ShowGuide() {
    BuildingModel::GuideHeroTo(BuildID::Barrack);
}

void Guide_EquipmentPanel::UpdateFunc(Ref<GuideControl> control) {
    switch (currentStep) {
        case AwaitScreen:
            if (IsEquipmentOpen()) GoTo(currentStep, ShowCell, Settle)();
            break;
        case ShowCell:
            // An empty bag gives no cell, so the step stays in ShowCell until a piece turns up.
            if (PointAtCell(FirstInBag(), GoTo(currentStep, ShowEquip, Settle))) currentStep = AwaitCell;
            break;
        case ShowEquip: {
            // The added buttons start at child 2, so this is the first of them. It is missing
            // until the detail dialog has been built, and the lookup is repeated until then.
            const Ref<Button> equip = DialogButton<EquipmentDetailContent>(FirstAdded);
            if (PointAt(equip, EquipTip, Bottom, GoTo(currentStep, Over, Settle))) currentStep = AwaitEquip;
            break;
        }
        default: break;
    }
}

// Looks at what the hero wears and not at currentStep, so a piece put on in another way finishes
// the step too. Without a hero it is unfinished.
bool Guide_EquipmentPanel::IsFinished() {
    const Ref<Hero> hero = Hero::Instance();
    if (!hero) return false;
    for (const auto& [slot, worn] : hero->equipments->Values) {
        if (worn.obj) return true;
    }
    return false;
}

void Guide_EquipmentPanel::ShowGuide() {
    PointAtEquipment();
}

void Guide_EquipmentRefreshAffix::UpdateFunc(Ref<GuideControl> control) {
    switch (currentStep) {
        case AwaitScreen:
            if (IsEquipmentOpen()) GoTo(currentStep, ShowCell, 0.8f)();
            break;
        case ShowCell:
            if (PointAtCell(LastWornOrFirstInBag(), GoTo(currentStep, ShowAffix, Settle)))
                currentStep = AwaitCell;
            break;
        case ShowAffix:
            if (PointAt(FirstAffixButton(), PressAffixTip, Bottom, GoTo(currentStep, ShowRoll, Settle))) {
                currentStep = AwaitAffix;
            }
            break;
        case ShowRoll: {
            // Child 3, the second button added to the re-roll dialog.
            const Ref<Button> roll = DialogButton<EquipmentAffixRefreshContent>(FirstAdded + 1);
            if (PointAt(roll, RerollTip, Bottom, GoTo(currentStep, Rolled, 1.2f))) currentStep = AwaitRoll;
            break;
        }
        case Rolled:
            Guide::ShowTip(ReplaceAffixTip, Bottom);
            if (!IsEquipmentOpen()) break;
            Guide::HideTip();
            currentStep = Over;
            break;
        // IsFinished reads only this flag, so the step finishes one update after Over is reached.
        case Over: isFinish = true; break;
        default: break;
    }
}

void Guide_EquipmentRefreshAffix::ShowGuide() {
    // Going back to the first state makes the whole walk start again whenever the hint is shown.
    currentStep = AwaitScreen;
    PointAtEquipment();
}

void Guide_StorehousePanel::UpdateFunc(Ref<GuideControl> control) {
    const auto panel = Guide::PanelOf(BuildID::StoreHouse).As<GameStoreHousePanel>();
    if (!panel) return;

    if (step == AwaitPanel && Guide::IsOpen(panel)) {
        GoTo(step, ShowTab, Settle)();
    } else if (step == ShowTab) {
        const Ref<TabControl> tabs = panel->TabControl;
        const Ref<TabToggle> production = tabs->TabToggles()[1];
        const Action then = GoTo(step, ShowCollect, Settle);
        // A tab that is on already needs no press, so the action for the next state runs at once
        // and no tip or hole is shown.
        if (production->IsOn()) return then();
        Guide::ShowTip(PressProductionTabTip);
        // The hole takes the press in place of the tab, so the action has to switch the tab
        // itself. Index 1 matches the toggle chosen above.
        Guide::Frame(production->Node(), [tabs, then] {
            tabs->SetTabOn(1, false);
            then();
        });
        step = AwaitTab;
    } else if (step == ShowCollect) {
        PointAt(panel->content2->awardBtn, CollectTip, GuideTips::Pos::center, GoTo(step, Over));
        step = AwaitCollect;
    }
}

bool Guide_StorehousePanel::IsFinished() {
    // Reaching Over is not enough: the panel must be closed as well, so the step does not finish
    // under an open storehouse.
    return step >= Over && !Guide::IsOpen(Guide::PanelOf(BuildID::StoreHouse));
}

void Guide_StorehousePanel::ShowGuide() {
    BuildingModel::GuideHeroTo(BuildID::StoreHouse);
}

void Guide_TowerPanel::UpdateFunc(Ref<GuideControl> control) {
    // The selection view being in the scene is the sign that the player has reached the tower's
    // dialog, so no panel is asked for.
    if (step == AwaitEntrance && FindObjectOfType<TowerSelectContent>()) {
        GoTo(step, ShowEnter, Settle)();
    } else if (step == ShowEnter) {
        const Ref<Button> enter = DialogButton<TowerSelectContent>(FirstAdded);
        if (PointAt(enter, EnterTowerTip, GuideTips::Pos::center, GoTo(step, Over))) step = AwaitEnter;
    }
}

bool Guide_TowerPanel::CanReceive() {
    return Guide::HasSecondMap();
}

void Guide_TowerPanel::ShowGuide() {
    Guide::PointAtTower();
}

void Guide_UseMinimapTransport::UpdateFunc(Ref<GuideControl> control) {
    // Found once and then kept. While the transport point is not in the loaded scenes, the step
    // does nothing and searches again on the next update.
    if (!obj) obj = Guide::FindByIndex<TransportPoint>(&TransportPoint::index, transportIndex);
    if (!obj) return;

    const auto minimap = Hud().MapBtn->FuncPanel().As<MinimapPanel>();
    if (step == AwaitMinimap && Guide::IsOpen(minimap)) {
        step = ShowMarker;
    } else if (step == ShowMarker) {
        // mapIndex picks the minimap page and transportIndex the marker on it. `ui` is tested
        // before its button is read, since the page may hold no such marker yet.
        ui = MarkerOn(*minimap->miniMapPanels[mapIndex], transportIndex);
        if (ui && PointAt(ui->button, TravelTip, Bottom, GoTo(step, Over))) step = AwaitMarker;
    }
}

void Guide_UseMinimapTransport::ShowGuide() {
    PointAtFeature(Hud().MapBtn, OpenMinimapTip);
}

REFLECT(Guide_SoldierPanel, GuidePitchBase) {}

REFLECT(Guide_EquipmentPanel, GuidePitchBase) {}

REFLECT(Guide_EquipmentRefreshAffix, GuidePitchBase) {}

REFLECT(Guide_StorehousePanel, GuidePitchBase) {}

REFLECT(Guide_TowerPanel, GuidePitchBase) {}

REFLECT(Guide_UseMinimapTransport, GuidePitchBase) {
    // Only the target is listed as fields. The found objects and the sub-step belong to the
    // running step and start fresh.
    FIELDS(mapIndex, transportIndex);
}
