// TowerManager: the end of a floor, the way to the next, and the end of the run.

#include <cstdint>

#include "game/core/common_text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/core/time_mgr.h"
#include "game/core/utility.h"
#include "game/core/wait_time.h"
#include "game/rpg/affix_handler_center.h"
#include "game/rpg/buff.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/hud/spell_bar.h"
#include "game/screens/loading_panel.h"
#include "game/services/analytics_mgr.h"
#include "game/tower/tower_entrance.h"
#include "game/tower/tower_manager.h"
#include "game/tower/tower_panels.h"
#include "game/tower/tower_shop.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/units/spells/skill_obj.h"
#include "game/world/environment/relays.h"
#include "game/world/paths/guide_line.h"
#include "game/world/squad/team.h"

namespace {

constexpr int GiveUpText = 293;
constexpr int ReviveText = 334;
constexpr int ReviveOfferText = 335;
constexpr int RecruitsLeftText = 491;
constexpr int MoveOnText = 492;

constexpr float FloorEndDelay = 2;
constexpr float VictoryDelay = 2;
// Sets the length of both the loading bar and the pause after a revival, so that they match.
constexpr float RevivalPause = 2;

enum class FloorReward { Nothing, Shop, Pick };

// Rewards repeat every five floors, counted from index 0: floor 7 gives 7 % 5 = 2, a pick, and
// floor 5 gives nothing, like floor 0. The index must not be negative.
FloorReward RewardOf(int floor) {
    using enum FloorReward;
    static const List<FloorReward> cycle{Nothing, Shop, Pick, Shop, Pick};
    return cycle[floor % cycle.Count()];
}

void GiveHero(const AffixObj::AffixValueData& affix) {
    AffixHandlerCenter::It()->Proxy.Register_ByReleaser(Hero::Instance(), affix.obj, affix.value);
}

// Undoes one GiveHero, so it needs the same affix and value that were given.
void TakeFromHero(const AffixObj::AffixValueData& affix) {
    AffixHandlerCenter::It()->Proxy.Remove_ByReleaser(Hero::Instance(), affix.obj, affix.value);
}

/// Blocks all touches for that much game time. A popup stops that time, so it must stay within reach.
Routine HoldInput(float duration) {
    const Ref<SceneObject> mask = UIManager::It()->GlobalMask;
    // The deadline is in game time, so a popup that stops the clock also prolongs the wait. With 2
    // seconds left, they are still left when it closes.
    const double end = Time::GameExact() + duration;
    // The test comes last, so even a duration of 0 holds the input for one frame.
    do {
        mask->SetActive(!PopupPanel::IsAnyOpen());
        co_await NextFrame();
    } while (Time::GameExact() < end);
    mask->SetActive(false);
}

} // namespace

Task TowerManager::LevelFinish() {
    if (std::exchange(floorIsEnding, true)) co_return;
    co_await While(PopupPanel::IsAnyOpen);
    co_await WaitTime(FloorEndDelay, true);
    // The player may have left the tower, the floor may be gone or the run may have ended during
    // the waits, so each long wait is followed by such a check.
    if (!GameMamager::InTower() || !IsAlive() || runIsEnding) co_return;

    // Read before currentLevel moves on, as the reward belongs to the floor just finished.
    const FloorReward reward = RewardOf(currentLevel);
    if (reward == FloorReward::Shop && towerShop) towerShop->SetActive(true);
    if (reward == FloorReward::Pick) co_await SelectAffixFunc();
    if (!IsAlive() || runIsEnding) co_return;
    if (currentLevel == 0) PathUIMgr::It()->CreatePath(Hero::GetHeroPosition(), Transport->Position(), 3);

    PlayerDatas::TowerSaveData& run = TowerRun();
    currentLevel = SaturatingAdd(currentLevel, 1);
    run.currentLevel = currentLevel;
    run.maxLevel = std::max(run.maxLevel, currentLevel);
    // Stores the new floor index together with a pick made above, since OnAffixPicked only changes
    // the run in memory.
    SaveTowerRun();

    // currentLevel already names the next floor. With 10 floors, finishing index 9 makes it 10,
    // which ends the run instead of opening the portal.
    if (currentLevel == obj->levelEnemyDatas.Count()) {
        TowerFinish(VictoryDelay);
    } else {
        OpenPortal();
    }
}

Task TowerManager::SelectAffixFunc() {
    const Ref<TowerAffixSelectPanel> panel = Instantiate(TowerAffixSelectPanelPrefab);
    panel->Init(this, {this, &TowerManager::OnAffixPicked});
    panel->Open(true);
    // Waits for the panel to be destroyed. If closing merely hid it, the floor would never finish.
    co_await Until([panel] { return !panel; });
}

void TowerManager::OnAffixPicked(int selectIndex) const {
    // The panel can outlast the run's end. A pick made then would give the hero an affix after
    // RemoveRunAffixes has done its work.
    if (runIsEnding) return;
    // Only the position in CanGetAffixs is stored, so reordering that list changes what saved runs
    // refer to.
    TowerRun().getedAffixs.push_back(selectIndex);
    GiveHero(obj->CanGetAffixs[selectIndex].affix);
    AnalyticsMgr::DesignEvent("tower_affix_select", {{"level", currentLevel}, {"index", selectIndex}});
}

void TowerManager::OpenPortal() {
    Transport->SetActive(true);
    AutoGetAllDropTrigger->SetActive(true);
    GuideHeroMoveDirEffect = Instantiate(GuideHeroMoveDirEffectPrefab);
    // LevelFinish has already advanced currentLevel, so the finished floor is one less.
    AnalyticsMgr::DesignEvent("tower_level_finish",
                              {{"level", currentLevel - 1}, {"count_str", TowerRun().soldierDatas.Count()}});
}

Task TowerManager::ToNextLevel() {
    if (runIsEnding) co_return;
    // Shared between this task and the button's handler, which runs while the task is suspended.
    // It starts as true, so only Cancel keeps the player on the floor.
    const Shared<bool> okEnter = MakeShared<bool>(true);
    if (!canRecruitSoldiers.empty()) {
        const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel(
            LanguageConfig::Get(CommonText::Notice), LanguageConfig::Get(RecruitsLeftText), false);
        dialog->AddFuncBtn(LanguageConfig::Get(MoveOnText), {dialog, &PublishPanel::Close});
        dialog->AddFuncBtn(LanguageConfig::Get(CommonText::Cancel), [dialog, okEnter] {
            *okEnter = false;
            dialog->Close();
        });
        co_await Until([dialog] { return !dialog; });
    }
    if (!*okEnter || !IsAlive() || runIsEnding) co_return;
    // Collects the drops while their floor is still loaded.
    Hero::Squad()->ForceGetAllDropItem();
    LoadRandomFloor();
}

Task TowerManager::HeroDeath() {
    if (runIsEnding) co_return;
    const Shared<bool> isRebirth = MakeShared<bool>(false);
    // Without an offer, isRebirth stays false and the run ends below, just as when the player
    // declines.
    if (TowerRun().AdRebirthCount == 0 && Hero::Instance()->FighterState() == FighterState::died) {
        const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel(
            LanguageConfig::Get(ReviveText), LanguageConfig::Get(ReviveOfferText), false);
        dialog->AddFuncBtn(LanguageConfig::Get(CommonText::Cancel), {dialog, &PublishPanel::Close});
        // Sets the flag before closing the dialog, because the waiting task reads it as soon as
        // the dialog is gone and would otherwise end the run.
        const auto revive = [dialog, isRebirth] {
            *isRebirth = true;
            Revive();
            dialog->Close();
            const Ref<LoadingPanel> loading = UIManager::It()->LoadingPanel();
            loading->Open(false);
            loading->AutoAddProgress(RevivalPause, true);
            TimeMgr::PauseTime(RevivalPause);
        };
        dialog->AddAdsBtn(LanguageConfig::Get(ReviveText), "tower_hero_rebirth", {dialog, revive});
        co_await Until([dialog] { return !dialog; });
    }
    if (!*isRebirth && IsAlive()) TowerFinish(0);
}

void TowerManager::Revive() {
    PlayerDatas::TowerSaveData& run = TowerRun();
    // Makes the next HeroDeath skip the offer.
    ++run.AdRebirthCount;
    for (const auto& soldier : run.soldierDatas) soldier->isDeath = false;

    Hero::Instance()->Rebirth();
    Hero::Squad()->SoldierPitchChange_ToResetTeam();
    Startup::TeamTransport(0);
    // Walks a copy, so that changes to the target list caused by the new states cannot disturb the
    // loop.
    for (const Ref<EnemyBeAttackPos>& point : List(AimTarget::It()->AvaliableTarget)) {
        if (point && point->enemy) point->enemy->SetFighterState(FighterState::move);
    }
}

Task TowerManager::TowerFinish(float delay) {
    // Set before the first wait, so that a second call returns at once and the floor's other tasks
    // stop at their next check.
    if (std::exchange(runIsEnding, true)) co_return;
    co_await HoldInput(delay);

    Hero::Squad()->ForceGetAllDropItem();
    // Has to run before OnTowerEnd, because it needs the run's picks to know what to take back.
    RemoveRunAffixes();
    UIBase::CreateInstance(TowerEndContentPrefab)->Init({this, &TowerManager::Leave});
    AnalyticsMgr::DesignEvent("tower_finish", {{"level", currentLevel}});
    OnTowerEnd();
}

// An affix picked twice is taken back twice, matching its two registrations. The bought ones are
// moved out of their list first, so a further call finds none to remove.
void TowerManager::RemoveRunAffixes() const {
    for (const int picked : TowerRun().getedAffixs) TakeFromHero(obj->CanGetAffixs[picked].affix);
    for (const AffixObj::AffixValueData& bought : std::exchange(*boughtAffixes, {})) TakeFromHero(bought);
}

void TowerManager::OnTowerEnd() const {
    // The cleared state is what must be saved, so the order matters.
    obj->ClearRun();
    SaveTowerRun();
}

void TowerManager::Leave() const {
    // The floor has gone on behind the end panel, and nothing of that may reach the next run.
    Hero::Squad()->ForceGetAllDropItem();
    OnTowerEnd();

    // TowerTopUI observes this value and decides anew whether to show itself.
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::World);
    Startup::StartGame(std::string(Startup::scene1Name), 0);
    Hero::Instance()->Rebirth();
    Hero::Instance()->UpdateProperty();
    Hero::Squad()->SoldierPitchChange_ToResetTeam();
}

void TowerManager::OnAffixBtnClick() {
    const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel(
        LanguageConfig::Format(CommonText::Floor, std::int64_t{TowerRun().currentLevel} + 1));
    dialog->AddCustomChild(affixListContentPrefab, dialog->itemContent)->Init(this);
    // The dialog closes first, since HoldInput leaves its mask off while a popup is open.
    const auto giveUp = [this, dialog] {
        dialog->Close();
        TowerFinish(0);
        AnalyticsMgr::click_button("tower_exit_btn", false);
    };
    dialog->AddFuncBtn(LanguageConfig::Get(GiveUpText), {this, giveUp});
}

// The good's type decides what arg means. For a spell it is a number of charges, so 3 on top of 2
// makes 5; for an affix it is the value; for buffs it is how long they last from now.
void TowerManager::ShopObjEffect(const TowerDataObj::ShopData& shopData) const {
    if (const auto spell = shopData.Obj.As<SkillObj>()) {
        int& charges = TowerRun().spellsCounts[spell->SaveKey()];
        charges = SaturatingAdd(charges, ToInt(shopData.arg));
        PlayerDatas::It().TowerData->Save();
        UIManager::It()->GameControllPanel->gamingSpellContent->UpdateCount(spell);
    } else if (const auto affix = shopData.Obj.As<ConditionAffixObj>()) {
        // Remembers exactly what GiveHero registers, so that RemoveRunAffixes can take back the
        // same affix and value.
        boughtAffixes->push_back({.obj = affix, .value = shopData.arg});
        GiveHero(boughtAffixes->back());
    } else if (const auto buffs = shopData.Obj.As<BuffEffectDataObj>()) {
        buffs->Apply(Hero::Instance(), {}, Utility::CurrentTime() + ToInt(shopData.arg));
    } else {
        Log::Error("未知商品 配置错误");
    }
}
