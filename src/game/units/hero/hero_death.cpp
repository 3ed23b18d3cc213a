/*
 * Takes the hero from death back to the home map. Die locks input, slows time and, after a wait,
 * hands over to the tower or to GameFailed, which takes resources and opens the game over dialog.
 * Its button leads to OverPanelBackBtnClick, which revives the hero, loads the home scene and,
 * once the new hall exists, may show one of two dialogs: a buff offered for an ad, or a path to
 * the hall. Much of this runs as coroutines, so the world may have changed after each wait.
 */
#include <cstdint>

#include "engine/ui/text.h"
#include "game/core/arg_table.h"
#include "game/core/common_text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/core/time_mgr.h"
#include "game/core/utility.h"
#include "game/rpg/buff.h"
#include "game/save/player_data_helper.h"
#include "game/screens/be_stronger_content.h"
#include "game/screens/buildings/hero_panel.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/screens/loading_panel.h"
#include "game/services/ads_bridge.h"
#include "game/services/analytics_mgr.h"
#include "game/tower/tower_manager.h"
#include "game/ui/layouts.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/items/items.h"
#include "game/world/paths/guide_line.h"

namespace {

constexpr int BackHomeText = 33;
constexpr int GameOverText = 61;
constexpr int HeroHallAdviceText = 70;
constexpr int OfferTitleText = 173;
constexpr int OfferText = 174;
constexpr int FirstConsolationText = 481;
constexpr int ConsolationCount = 4;

constexpr float DyingTimeScale = 0.5f;
// Measured in real time: at half speed, these three seconds show one and a half of game time.
constexpr float DyingRealSeconds = 3;
constexpr float RisingSeconds = 2;
/// A draw above this costs two resources instead of one.
constexpr float SingleLossChance = 0.6f;
constexpr int HomeTransportPoint = 1;

constexpr int OfferedBuffSeconds = 300;
constexpr Vec2 OfferTextHeights{0, 400};
constexpr float AdviceLockSeconds = 2;
constexpr float GuideLineEndDistance = 3;

// The upper bound of Range is exclusive, as the index drawn in GameFailed shows. With a
// HeroDeathLossChance of 0.5 and 10 owned, bound is 5 and the loss is 1 to 4. The clamp makes the
// loss 0 when nothing is owned, although the range itself starts at 1.
int DrawLoss(int count) {
    const int bound = std::max(1, ToInt(ArgTable::It().HeroDeathLossChance * static_cast<float>(count)));
    return Clamp(Random::Range(1, bound), 0, std::max(count, 0));
}

/// Empty while a map loads.
Ref<BuildingModel> HeroHall() {
    return BuildingModel::Find(AllEnums::BuildID::Hero);
}

/// A ruin is worth it when the player can pay for its repair. Of a standing hall, its upgrade widget decides.
bool IsWorthAVisit(BuildingModel& hall) {
    const Ref<FixableInMap> ruin = hall.GetComponentInParent<FixableInMap>();
    if (ruin && !ruin->isFixed) return PlayerDataHelper::HasEnoughItems(ruin->fixNeedDatas);

    const Ref<HeroUpgradeContent> page = hall.FuncPanel().As<HeroPanel>()->HeroUpgradeContent;
    page->RefreshView();
    return page->UpgradeContent->CanUpgrade();
}

bool IsOfferDue(float chance) {
    // Wide, since the saved time may be anything.
    const std::int64_t sinceLast =
        std::int64_t{Utility::CurrentTime()} - PlayerDataHelper::GetTimer("WantBeStrongerPanelLastShowTime");
    // All three must hold, and the draw comes last. At a chance of 0.25, about one in four deaths
    // that pass the other two tests brings the offer.
    return sinceLast > AdsBridge::It().AdsCoolTime && AdsBridge::It().HasAds() && Random::Value() < chance;
}

// Dialogs wait for this, so that they do not open while the loading panel is up.
Wait UntilLoaded() {
    return While([] { return UIManager::It()->LoadingPanel()->Node().ActiveSelf(); });
}

Ref<PublishPanel> OpenDialog(int titleID, int textID) {
    return UIManager::It()
        ->ShowPublishPanel(LanguageConfig::Get(titleID))
        ->AddMultiLineDesc(LanguageConfig::Get(textID))
        ->SetBgExitBtn(false);
}

} // namespace

Task Hero::Die(Ref<FightRole> releaser) {
    // A second deadly hit must not report the death or start the wait again.
    if (FighterState() == FighterState::died) co_return;
    AnalyticsMgr::hero_died(releaser.As<Enemy>());
    HomanFightRole::Die(releaser);

    *LockInput = true;
    ReleasePickup();
    Move({}, 0, false, false);
    AimTarget::It()->ForceUnAvaliable();
    Fight_Mode.SetValue(false);
    TimeMgr::SetTimeScale(DyingTimeScale);

    // Noted before the wait. A hero who died in the tower but is no longer there at the end gets
    // neither outcome, so no resources are lost.
    const bool diedInTower = GameMamager::InTower();
    co_await RealSeconds(DyingRealSeconds);
    // This asks about the object and not about health, for a dead hero has to get past it.
    if (!IsAlive()) co_return;

    if (GameMamager::InTower()) {
        if (const auto tower = FindObjectOfType<TowerManager>()) tower->HeroDeath();
    } else if (!diedInTower) {
        GameFailed();
    }
}

Task Hero::Rebirth() {
    HomanFightRole::Rebirth();
    co_await Seconds(RisingSeconds);
    *LockInput = false;
}

void Hero::GameFailed() {
    const int lossCount = Random::Value() > SingleLossChance ? 2 : 1;
    List<Ref<ItemObj>> candidates = Registry().GameFailedCanDropItems;
    List<PlayerDatas::ItemCountData> losses;
    while (losses.Count() < lossCount && !candidates.empty()) {
        const int pick = Random::Range(0, candidates.Count());
        losses.push_back({candidates[pick], DrawLoss(PlayerDataHelper::GetItem(candidates[pick]).count)});
        // A pick leaves the list, so the same entry is not drawn twice. With fewer candidates than
        // lossCount, the loop ends early.
        candidates.RemoveAt(pick);
    }
    PlayerDataHelper::UseItems(losses);
    OpenOverPanel(losses);
}

void Hero::OpenOverPanel(const List<PlayerDatas::ItemCountData>& dropItems) {
    // The text is one of four with consecutive numbers, 481 to 484.
    const Ref<PublishPanel> dialog =
        OpenDialog(GameOverText, FirstConsolationText + Random::Range(0, ConsolationCount));
    dialog->multiLinedescT->SetAlign(TextAlign::Center);
    dialog->AddFuncBtn(LanguageConfig::Get(BackHomeText),
                       {this, [this, dialog] { OverPanelBackBtnClick(dialog); }});
    // OpenDialog has turned off the background exit as well, which leaves the home button as the
    // way out.
    dialog->SetExitBtn(false);
}

Task Hero::OverPanelBackBtnClick(Ref<PublishPanel> targetPanel) {
    // A click after the hero has already risen only closes the dialog, without a second revival or
    // scene load.
    if (FighterState() != FighterState::died) {
        targetPanel->Close();
        co_return;
    }

    // Noted before the scene is loaded, so that the wait below can tell the home map's hall from
    // this one. If there was none, the first hall found ends the wait.
    const Ref<BuildingModel> oldHall = HeroHall();
    Rebirth();
    Startup::StartGame(std::string(Startup::scene1Name), HomeTransportPoint);
    TimeMgr::SetTimeScale(1);
    targetPanel->Close();

    co_await Until([oldHall] { return HeroHall() && HeroHall() != oldHall; });
    // The hall learns whether it is repaired when it starts.
    co_await NextFrame();

    if (IsOfferDue(DeathPopupAdsPanelProbability)) {
        TryShowWantBeStrongerPanel();
    } else if (HeroHall() && IsWorthAVisit(*HeroHall())) {
        TryShowGuideToHeroPanel();
    }
}

Task Hero::TryShowWantBeStrongerPanel() {
    co_await UntilLoaded();

    const Ref<PublishPanel> dialog = OpenDialog(OfferTitleText, OfferText);
    if (const auto fitter = dialog->multiLinedescT->GetComponent<TextSizeFitter>()) {
        fitter->m_VerticalRange = OfferTextHeights;
    }
    const Ref<SceneObject> prefab = Registry().Get("HeroDeathBeStrongerContent");
    const auto choice =
        dialog->AddCustomChild(prefab->GetComponent<HeroDeathBeStrongerContent>(), dialog->itemContent);
    choice->Init();

    dialog->AddAdsBtn(LanguageConfig::Get(CommonText::Claim), "be_stronger_panel",
                      [hero = Ref(this), dialog, choice] {
                          // Read before the dialog closes, since the choice sits inside it.
                          // Without a selection, the dialog closes and no buff is given.
                          const Ref<BuffEffectDataObj> package = choice->GetSelectedBuffData();
                          dialog->Close();
                          if (!package) return;
                          package->Apply(hero, {}, Utility::CurrentTime() + OfferedBuffSeconds);
                          UIManager::It()->ShowTips(package->ShowDesc());
                      });
}

Task Hero::TryShowGuideToHeroPanel() {
    co_await UntilLoaded();

    const Ref<PublishPanel> dialog = OpenDialog(CommonText::Notice, HeroHallAdviceText);
    dialog->AddFuncBtn(LanguageConfig::Get(CommonText::GoThere), [dialog] {
        // Looked up at the click and not when the dialog opens, so that the path leads to the hall
        // of the present map.
        if (const Ref<BuildingModel> hall = HeroHall()) {
            PathUIMgr::It()->CreatePath(GetHeroPosition(), hall->Position(), GuideLineEndDistance);
        }
        dialog->Close();
    });
    dialog->SetCloseBtnShowTime(AdviceLockSeconds);
    // The lock begins with an opening, and this dialog came open.
    dialog->Open(false);
}
