/*
 * Builds the dialogs that send the player to a building of the tribe, and holds two checks of Team
 * that raise such tips on their own. Each check is a coroutine that tests its conditions at once,
 * waits until the hero is out of a fight, then shows its tip and sets a timer. The two read their
 * timers differently: the tribe tip stays away once its timer is above zero, while the store tip
 * may return when the stored time has come.
 */
#include "game/screens/buildings/tribe_tips.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/common_text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/squad_counters.h"
#include "game/screens/hud/top_bar.h"
#include "game/ui/item_cells.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/building_obj.h"
#include "game/world/squad/team.h"

using AllEnums::BuildID;

namespace {

constexpr int TribeCanGrowText = 72;
constexpr int NewcomerText = 486;

constexpr const char* TribeTipTimer = "CanUpgradeTribe_GuidePanel";
/// Names the template too.
constexpr const char* StoreTipTimer = "StoreFulled_GuidePanel";
// Ten minutes. Both checks add this to the current time, but only the store tip compares the
// result with the clock.
constexpr int SecondsBetweenTips = 600;

Wait EndOfFight() {
    return While([] { return Hero::Instance()->Fight_Mode.Value(); });
}

// With 600 seconds added at time 1000, the tip is due again from 1600 on, that second included.
bool IsStoreTipDue() {
    return Utility::CurrentTime() >= PlayerDataHelper::GetTimer(StoreTipTimer);
}

} // namespace

void TribeTips::ShowAdvice(int textID, Action follow) {
    const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel(
        LanguageConfig::Get(CommonText::Notice), LanguageConfig::Get(textID), false);
    dialog->SetBgExitBtn(false);
    dialog->AddFuncBtn(LanguageConfig::Get(CommonText::GoThere), [dialog, follow] {
        // The dialog is told to close before `follow` runs, so `follow` may open something else.
        dialog->Close();
        follow();
    });
}

void TribeTips::ShowNewcomer() {
    const Ref<UIManager> ui = UIManager::It();
    const Ref<PublishPanel> dialog = ui->ShowPublishPanel(LanguageConfig::Get(CommonText::Notice));

    const Ref<SceneObject> cell =
        Instantiate(Registry().Get("commonItemPrefab"), dialog->multiLinedescT->Node().Parent());
    cell->SetActive(true);
    cell->GetComponent<ItemUI_mini>()->Init(ui->StartTopContent->peopleItem->icon->sprite, " ", "+1");
    // Index 1 makes the cell the second child of the text's parent.
    cell->SetSiblingIndex(1);

    dialog->AddMultiLineDesc(LanguageConfig::Get(NewcomerText));
    dialog->AddFuncBtn(LanguageConfig::Get(CommonText::GoThere), [dialog] {
        // The dialog closes only when the guide reports success; otherwise it stays, and the
        // button can be tapped again.
        if (BuildingModel::GuideHeroTo(BuildID::Barrack)) dialog->Close();
    });
    dialog->SetCloseBtnShowTime(0.3f);
}

Task Team::CanUpgradeTribeTipsCheck() {
    if (GameMamager::InTower() || triggered_CanUpgradeTribeTips) co_return;
    if (PlayerDataHelper::GetTimer(TribeTipTimer) > 0) {
        triggered_CanUpgradeTribeTips = true;
        co_return;
    }
    const auto step =
        BuildingObj::Of(BuildID::Tribe)->StepFrom(PlayerDataHelper::GetBuildingLevel(BuildID::Tribe));
    // Without a further step from the present level, or without the items for it, the flag stays
    // unset, so a later call tests again.
    if (!step || !PlayerDataHelper::HasEnoughItems(step->expends)) co_return;

    // Set before the wait, since the coroutine can be suspended for a whole fight. A second call
    // in that time would otherwise pass the same tests and bring up a second dialog.
    triggered_CanUpgradeTribeTips = true;
    co_await EndOfFight();
    TribeTips::ShowAdvice(TribeCanGrowText, [] { BuildingModel::GuideHeroTo(BuildID::Tribe, 0); });
    PlayerDataHelper::SetTimer(TribeTipTimer, Utility::CurrentTime() + SecondsBetweenTips);
}

// Serves only a storehouse of level 1 or below. It does not test whether the store is full, so
// that is up to the caller.
Task Team::FulledTipsCheck() {
    if (PlayerDataHelper::GetBuildingLevel(BuildID::StoreHouse) > 1 || !IsStoreTipDue()) co_return;
    co_await EndOfFight();
    // Tested again, because several calls may wait through the same fight. The first to go on sets
    // the timer, and the others leave here.
    if (!IsStoreTipDue()) co_return;
    Instantiate(Registry().Get(StoreTipTimer), UIManager::It()->Node());
    PlayerDataHelper::SetTimer(StoreTipTimer, Utility::CurrentTime() + SecondsBetweenTips);
}
