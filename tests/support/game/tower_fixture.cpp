/*
 * Plays the tower as a person would: opens the entrance, clears floors, answers the picks and
 * walks into the portal. EnterTower ends in BeginFloor, ClearFloor plays until the level in the
 * run's record moves on, and TakePortal leads to the next BeginFloor. Much of this rests on
 * AnswerPopup, which deals with whatever panel is on top. Steps that cannot be done throw, so a
 * stuck floor ends the test instead of hanging it.
 */
#include "support/game/tower_fixture.h"

#include <stdexcept>

#include "engine/ui/controls.h"
#include "game/core/language_config.h"
#include "game/core/world_space.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/loading_panel.h"
#include "game/tower/tower_entrance.h"
#include "game/tower/tower_panels.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/world/environment/relays.h"

namespace {

constexpr int GiveUpText = 293;
constexpr int MoveOnText = 492;
constexpr double LongestFloor = 300;
constexpr float ShootingDistance = 8;

Ref<Enemy> NearestEnemy() {
    return Utility::GetClosest(FindObjectsOfType<Enemy>(), Hero::GetHeroPosition(),
                               [](const Ref<Enemy>& enemy) { return !enemy->IsDead(); });
}

} // namespace

// The caller's preparation runs last, so it can override the level and the key set here.
void TowerTest::StartWithKey(int heroLevel, const std::function<void()>& prepareSave) {
    StartPlaying([&] {
        PlayerDatas::It().M1ToM2->SetValue({true, true, true});
        PlayerDatas::It().SoldierDatas->Set("hero", {.level = heroLevel});
        SetItemCount("tower_key", 1);
        if (prepareSave) prepareSave();
    });
}

bool TowerTest::IsHeroDead() {
    return TheHero()->FighterState() == FighterState::died;
}

void TowerTest::OpenEntrance() {
    player.TapWhenReachable(UIManager::It()->GameControllPanel->TowerBtn);
    player.Wait(0.5);
}

void TowerTest::EnterTower() {
    OpenEntrance();
    player.TapButton(EnterText);
    BeginFloor();
}

void TowerTest::BeginFloor() {
    WaitForMap();
    player.ClosePopups();
    player.NudgeStick();
}

bool TowerTest::AnswerPopup() {
    // One pick can open over the other while the player is still reading.
    Ref<PopupPanel> popup;
    // Waits until the same popup has been on top for half a second, or none is. Without this the
    // tap could go to a panel that has just been covered.
    while (popup != GamePlayer::TopPopup()) {
        popup = GamePlayer::TopPopup();
        player.Wait(0.5);
    }
    if (!popup) return false;
    if (const auto elements = popup.As<TowerSoldierAttrSelectPanel>()) {
        // Recruits take the elements in turn: with three on offer, the first three recruits take
        // entries 0, 1 and 2, and a fourth takes 0 again.
        player.Tap(elements->itemDatas[TowerRun().soldierDatas.Count() % elements->itemDatas.Count()].btn);
    } else if (const auto affixes = popup.As<TowerAffixSelectPanel>()) {
        player.Tap(affixes->Items.front());
    } else {
        player.ClosePopup();
    }
    return true;
}

void TowerTest::ClearFloor() {
    // Remembered at the start, because the floor counts as finished once currentLevel differs from
    // it.
    const int level = Floor()->currentLevel;
    const double deadline = Time::RealExact() + LongestFloor;
    if (level == 0) RecruitAll();
    while (Floor()->currentLevel == level && !IsHeroDead()) {
        if (Time::RealExact() > deadline)
            throw std::runtime_error("floor " + ToText(level) + " does not end");
        if (AnswerPopup()) continue;
        if (const Ref<Enemy> enemy = NearestEnemy()) {
            // The enemy may die or vanish during the walk, so the stop condition tests the
            // reference before it uses it.
            player.WalkToward(enemy->Position(), ShootingDistance, [enemy] {
                return IsHeroDead() || !enemy || enemy->IsDead() ||
                       Distance(enemy->Position(), Hero::GetHeroPosition()) < ShootingDistance;
            });
        }
        player.Wait(0.5);
    }
}

void TowerTest::RecruitAll() {
    while (!Floor()->canRecruitSoldiers.empty()) {
        player.WalkToward(Floor()->canRecruitSoldiers.front()->Position(), 1.5f);
        player.WaitFor("the choice of an element", [] { return PopupPanel::IsAnyOpen(); });
        AnswerPopup();
        RunFrames(2);
    }
}

void TowerTest::TakePortal() {
    // Held from before the walk: the reference turns empty when the old floor is unloaded, which
    // is one of the two signs that the portal worked.
    const Ref<TowerManager> floor = Floor();
    // The loading screen is a popup too.
    for (player.WalkToward(floor->Transport->Position());
         floor && !GamePlayer::TopPopup().As<LoadingPanel>();) {
        player.Wait(0.5);
        // Looked for before AnswerPopup, which would close this notice without pressing its
        // button.
        if (player.FindButton(LanguageConfig::Get(MoveOnText))) {
            player.TapButton(MoveOnText);
            RunFrames(2);
        } else if (AnswerPopup()) {
            // The popup interrupted the walk, so the hero sets out for the portal again.
            player.WalkToward(floor->Transport->Position());
        } else {
            throw std::runtime_error("the portal does not take the hero");
        }
    }
    BeginFloor();
}

void TowerTest::GiveUp() {
    player.TapWhenReachable((*TowerManager::affixBtn)->button);
    player.TapButton(GiveUpText);
}

void TowerTest::LeaveTower() {
    player.WaitFor("the end panel", [] { return static_cast<bool>(FindObjectOfType<TowerEndContent>()); });
    player.ClosePopups();
    player.TapWhenReachable(FindObjectOfType<TowerEndContent>()->OkBtn);
    WaitForMap();
}
