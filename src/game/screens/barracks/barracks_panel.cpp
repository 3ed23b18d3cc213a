/*
 * Runs the barracks panel, which shows either its upgrade page or its allotment page. The first
 * toggle decides which: switched on it opens the allotment page, switched off it closes that page
 * and opens the upgrade page. The second toggle only sets the look of its own tab and clears its
 * badge. Opening the panel locks the hero's input; closing it resets the team and then releases
 * the lock.
 */
#include "game/screens/barracks/barracks_panel.h"

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/common_text.h"
#include "game/core/game_manager.h"
#include "game/rpg/condition.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/allotment.h"
#include "game/ui/indicators.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/world/buildings/building_obj.h"
#include "game/world/squad/team.h"

namespace {

// A kind with no further step counts as not buyable. Otherwise every condition must hold before
// the price is looked at.
bool CanBuyNextLevel(const FightRoleObj& kind) {
    const LevelUpData* step = FighterStanding(kind).NextStep();
    if (!step) return false;
    for (const Ref<JudgeCondition>& condition : step->conditions) {
        if (!condition->IsFinish({})) return false;
    }
    return PlayerDataHelper::HasEnoughItems(step->expends);
}

// UpcomingTier is null until the last level of a tier, so the gain shows only where the next level
// brings a new tier with another need. A need of 2 that becomes 3 is shown as 2 with a gain of 1.
std::string DescribePeople(const FighterStanding& standing) {
    const int need = standing.NeedPeople();
    const Ref<SoldierObj> next = standing.UpcomingTier().As<SoldierObj>();
    return next && next->NeedPeople != need ? WithGain(need, next->NeedPeople - need) : ToText(need);
}

/// The open tab loses its shade and comes in front of the other, between the first sibling and the last.
void ShowTab(const Toggle& tab, bool open) {
    tab.TargetGraphic()->SetEnabled(!open);
    // With five children the open tab goes to index 3 and the other to index 1, which leaves the
    // siblings at 0 and 4 in their places.
    tab.Node().SetSiblingIndex(open ? tab.Node().Parent()->ChildCount() - 2 : 1);
}

} // namespace

void SoldierUpgradeContent::BuildHeads() {
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs) {
        const Shared<soldierUI> head = AddHead(kind);
        const Ref<RedPoint> badge =
            head->gameObject->GetComponentInChildren<RedPoint>(Search::IncludeInactive);
        // A locked kind gets a tip in place of selection. Its redPoint stays null, which is how
        // CheRedPoint knows to pass it over.
        if (kind->Lock) {
            head->button->onClick.Add([] { UIManager::It()->ShowTips(CommonText::NotOpenYet); });
            badge->SetActive(false);
        } else {
            head->redPoint = badge;
            badge->ParentPoint = {};
            MakeSelectable(head);
        }
    }
}

int SoldierUpgradeContent::BreakthroughLevel(const FightRoleObj& kind, int) const {
    // The saved level is ignored: the answer is the number of steps of the kind passed in. With 10
    // steps, the button is labelled as a breakthrough at saved level 10.
    return kind.LevelUpDatas.Count();
}

void SoldierUpgradeContent::RefreshView() {
    // The base must go first: it selects the first head when none is selected, and the next line
    // reads currentSoldier.
    FighterUpgradeContent::RefreshView();
    prop_Content.costT->SetText(DescribePeople(FighterStanding(*currentSoldier->initObj)));
    CheRedPoint();
}

void SoldierUpgradeContent::CheRedPoint() {
    for (const Shared<soldierUI>& head : headUIs) {
        if (head->redPoint) head->redPoint->SetCount(CanBuyNextLevel(*head->initObj) ? 1 : 0);
    }
}

void SoldierUpgradePanel::Init() {
    PopupPanel::Init();
    titleT->SetText(BuildingObj::Of(AllEnums::BuildID::Barrack)->DisplayName());
    SoldierPitchContent->Init();
    SoldierUpgradeContent->Init();
    ToggleBtnRedPoint->ParentPoint = {};
}

void SoldierUpgradePanel::OnStart() {
    toggles[0]->onValueChanged.Add(this, [this](bool on) {
        ShowTab(*toggles[0], on);
        PitchContentToggle(on);
    });
    toggles[1]->onValueChanged.Add(this, [this](bool on) {
        ShowTab(*toggles[1], on);
        ToggleBtnRedPoint->SetCount(0);
    });
}

void SoldierUpgradePanel::PitchContentToggle(bool value) {
    if (value) {
        SoldierPitchContent->Open();
        SoldierUpgradeContent->SetActive(false);
    } else {
        // Close is used here, and not just SetActive, because it also takes back the offer of the
        // video.
        SoldierPitchContent->Close();
        SoldierUpgradeContent->Open();
    }
}

void SoldierUpgradePanel::Open(bool refresh) {
    // Back on top after a dialog over it closed: the page and the kind the player picked stay as they were,
    // or the next upgrade would go to a kind nobody chose.
    const bool back = IsTop();
    PopupPanel::Open(refresh);
    *Hero::LockInput = true;
    if (back) {
        // This keeps currentSoldier, whereas Open selects the first head.
        SoldierUpgradeContent->RefreshView();
    } else {
        SoldierUpgradeContent->Open();
    }
}

void SoldierUpgradePanel::Close() {
    PopupPanel::Close();
    // Either page may have changed the allotment by now: the sliders write counts, and a level
    // that enters a new tier sets the kind's count to 0.
    Hero::Squad()->SoldierPitchChange_ToResetTeam();
    *Hero::LockInput = false;
}

REFLECT(SoldierUpgradeContent, FighterUpgradeContent) {}
REFLECT(SoldierUpgradePanel, PopupPanel) {
    FIELDS(toggles, titleT, SoldierUpgradeContent, SoldierPitchContent, ToggleBtnRedPoint);
}
