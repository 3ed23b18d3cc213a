/*
 * Plays the tutorial as a new player would, by pressing holes, tapping the card and walking where
 * it points, and checks that its steps end. PlayStep drives it: after each wait of 0.7 seconds it
 * looks at the current step and lets Act choose one move from the state of the screen, until the
 * current key changes or the time runs out. The fields step and wasLed tell the helpers which step
 * is played and whether it has shown the way yet. Tests start from an empty save or write a
 * position into a late one, and some break in with a mishap at a chosen hole.
 */
#include <gmock/gmock.h>

#include "engine/ui/controls.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/world_space.h"
#include "game/guide/goal_steps.h"
#include "game/guide/guide_control.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/barracks_panel.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/screens/loading_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/items/items.h"
#include "game/world/paths/guide_line.h"
#include "game/world/treasure/map_chest.h"
#include "support/game/look.h"
#include "support/game/saves.h"
#include "support/game/tower_fixture.h"
#include "support/screenshot.h"

namespace {

constexpr double LongestStep = 240;
constexpr int BackHomeText = 33;

/// Where on the map a marker of the minimap stands.
Vec3 PlaceOf(const MinimapGuide& hint) {
    return PlaceMarkedOnMinimap(hint.miniMapPos.ToVector3());
}

/// A new player, who knows only what the card, the line and the holes tell.
class TutorialTest : public TowerTest {
protected:
    static GuideControl& Director() { return *UIManager::It()->guideControl; }
    static bool HoleIsUp() { return Director().rectMaskBtnContent->Node().ActiveSelf(); }

    // Empty outside the tutorial, so PlayStep also returns when the last step ends.
    static std::string CurrentKey() { return Director().InGuide() ? Director().currentGuide->saveKey : ""; }

    /// Starts at that step, with the village rebuilt and enough of everything.
    void StartAt(int group, const std::string& key, const std::function<void()>& prepareSave) {
        skipTutorial = false;
        StartPlaying([&] {
            PrepareLateSave();
            // Written over the late save and before prepareSave, which has the last word.
            PlayerDatas::It().guideSaveData->SetValue({BeyondTheEnd, group, key});
            prepareSave();
        });
        ASSERT_EQ(CurrentKey(), key);
    }

    void PlayStep() {
        const std::string key = CurrentKey();
        wasLed = false;
        double deadline = Time::RealExact() + LongestStep;
        while (CurrentKey() == key) {
            if (Time::RealExact() > deadline) {
                Screenshot("tutorial_stuck");
                throw std::runtime_error("the step " + key + " does not end");
            }
            player.Wait(0.7);
            // The step may have ended during the wait, and its successor belongs to the next call.
            if (CurrentKey() != key) break;
            // Counts only rounds that find the hole up. With 1, the first such round acts and
            // leaves 0, the second brings the mishap and leaves -1. A start of -1 only goes
            // further down and does not match.
            if (HoleIsUp() && holesBeforeMishap-- == 0) {
                // Lets go of the step first, as the mishap may restart the game that it belongs
                // to.
                step = nullptr;
                mishap();
                deadline = Time::RealExact() + LongestStep;
            } else {
                step = Director().currentGuide;
                Act();
            }
        }
    }

    /// Happens once, when the player is about to press the hole after so many others.
    std::function<void()> mishap;
    int holesBeforeMishap = -1;

private:
    // Ends walks and waits early, so that the next round can decide afresh. It needs step to be
    // set, which PlayStep does before each Act.
    bool IsInterrupted() const { return HoleIsUp() || step->IsFinished() || IsHeroDead(); }

    /// A popup that opens later lies over the hole.
    static bool IsHoleCovered() {
        const Ref<PopupPanel> popup = GamePlayer::TopPopup();
        return popup && popup->Node().SiblingIndex() > Director().Node().SiblingIndex();
    }

    void Act() {
        if (UIManager::It()->GlobalMask->ActiveSelf() || GamePlayer::TopPopup().As<LoadingPanel>()) return;
        ExpectTextsFit();
        if (GameMamager::InTower()) {
            ClimbTower();
        } else if (IsHeroDead() && player.FindButton(LanguageConfig::Get(BackHomeText))) {
            player.TapButton(BackHomeText);
        } else if (HoleIsUp() && !IsHoleCovered()) {
            // Comes before the popup case, since a hole may point into an open popup, which
            // UsePopup could close.
            PressHole();
        } else if (PopupPanel::IsAnyOpen()) {
            UsePopup();
        } else if (Director().guideState == GuideControl::GuideState::Update && !*Hero::LockInput) {
            FollowCard();
        }
    }

    void PressHole() {
        wasLed = true;
        // Runs with a mishap take no pictures and leave the count alone. It is not reset between
        // steps, so the numbers rise through the whole tutorial.
        if (!mishap) Screenshot("tutorial_" + step->saveKey + "_" + ToText(++holes));
        if (Director().rectMaskBtn->Node().ActiveSelf()) return player.Tap(Director().rectMaskBtn);
        // Without an active button the hole shows a slider, and the player moves it up by one.
        const Ref<Slider> slider = Director().MaskBtnFollowTarget->GetComponentInChildren<Slider>();
        player.SlideTo(slider, slider->Value() + 1);
    }

    /// Gives the tutorial a moment to point at something, and else buys the upgrade it asks for, or leaves.
    void UsePopup() {
        player.Wait(1.5);
        // The wait may have changed the screen, so the cases of Act are checked again before
        // anything is closed.
        if (!PopupPanel::IsAnyOpen() || UIManager::It()->GlobalMask->ActiveSelf()) return;
        if ((HoleIsUp() && !IsHoleCovered()) || GamePlayer::TopPopup().As<LoadingPanel>()) return;
        // Without wasLed the panel may be left over from the step before, and a purchase there
        // would not be the one asked for.
        const bool wantsLevel =
            wasLed && (step.As<GuideTarget_BuildingLevel>() || step.As<GuideTarget_RoleLevel>());
        const auto barracks = GamePlayer::TopPopup().As<SoldierUpgradePanel>();
        // Switches first, as the upgrade is looked up in what the popup then holds.
        if (barracks && step.As<GuideTarget_RoleLevel>()) player.Tap(barracks->toggles.back());
        const auto upgrade = GamePlayer::TopPopup()->GetComponentInChildren<UpgradeContent>();
        // The hero must stand within 6 of the path's end, which tells the building asked for from
        // another whose panel happens to be open.
        if (wantsLevel && !step->IsFinished() && upgrade && player.CanReach(upgrade->upgradeBtn) &&
            Distance(Hero::GetHeroPosition(), PathUIMgr::It()->endPos) < 6) {
            player.Tap(upgrade->upgradeBtn);
        } else {
            player.ClosePopup();
        }
    }

    void FollowCard() {
        wasLed = true;
        player.Tap(Director().headUI->button);
        player.Wait(0.5);
        // The tap itself can bring up a hole or the next step; then the rest would follow an
        // outdated goal.
        if (IsInterrupted() || Director().currentGuide != step) return;

        const auto gather = step.As<GuideTarget_Interact>();
        if (const auto hunt = step.As<GuideTarget_KillEnemy>()) {
            player.ClosePopups();
            Hunt(*hunt);
        } else if (gather && gather->guideType == GuideType::Minimap) {
            Screenshot("tutorial_minimap");
            player.ClosePopups();
            GatherNear(PlaceOf(gather->minimapGuideArg), gather->itemObj);
        } else if (gather) {
            GatherNear(PathUIMgr::It()->endPos, gather->itemObj);
        } else {
            // Whatever is neither a hunt nor a gathering is taken for a building to walk up to.
            Enter(PathUIMgr::It()->endPos);
        }
    }

    void Walk(Vec3 place, float within) {
        player.WalkToward(place, within, [this] { return IsInterrupted(); });
    }

    /// A building answers when the hero walks up to it, so one who stands there already steps back first.
    void Enter(Vec3 place) {
        if (Distance(Hero::GetHeroPosition(), place) < 6)
            player.Run(Flat(Hero::GetHeroPosition() - place), 0.8);
        Walk(place, 2.5f);
    }

    void GatherNear(Vec3 place, Ref<ItemBaseObj> item) {
        // Empty sources are left out, as they would end the wait below at once with nothing
        // gathered.
        const auto source = Utility::GetClosest(
            FindObjectsOfType<InteractiveItem>(), place,
            [item](const auto& each) { return each->MainItemObj() == item && each->Count > 0; });
        Walk(source->Position(), 3);
        // Running out of the 20 seconds is no failure here: PlayStep sends the hero again until
        // its own limit.
        std::ignore =
            RunUntil([&] { return source->Count == 0 || IsInterrupted() || PopupPanel::IsAnyOpen(); }, 20);
    }

    void Hunt(const GuideTarget_KillEnemy& hunt) {
        const Vec3 place = PlaceOf(hunt.clickGuide);
        // Looks anew at each call, because enemies die and move while the hero is walking.
        const auto prey = [&] {
            return Utility::GetClosest(FindObjectsOfType<Enemy>(), place, [&](const Ref<Enemy>& enemy) {
                return enemy->roleObj == hunt.enemyObj && !enemy->IsDead();
            });
        };
        Walk(place, 8);
        if (const Ref<Enemy> enemy = prey()) Walk(enemy->Position(), 8);
        std::ignore = RunUntil([&] { return !prey() || IsInterrupted() || PopupPanel::IsAnyOpen(); }, 20);
    }

    // The whole visit fits in one round of PlayStep, so its time limit is not looked at until the
    // hero is out again.
    void ClimbTower() {
        BeginFloor();
        for (int floor = 0; floor < 3; ++floor) {
            if (floor > 0) TakePortal();
            ClearFloor();
            EXPECT_FALSE(Director().headUI->Node().ActiveSelf() || HoleIsUp());
        }
        GiveUp();
        LeaveTower();
    }

    Shared<GuidePitchBase> step;
    /// Until this step has shown the way, an open panel is that of the step before.
    bool wasLed = false;
    int holes = 0;
};

TEST_F(TutorialTest, LeadsFromAnEmptySaveToTheTower) {
    skipTutorial = false;
    StartPlaying();
    List<std::string> keys;
    List<std::string> awarded;
    for (const auto& group : Director().StepGuides) {
        for (const GuidePitchContent& authored : group.steps) {
            keys.push_back(authored.value->saveKey);
            if (!authored.value->awardItems.empty()) awarded.push_back(keys.back());
        }
    }

    while (Director().InGuide()) {
        const std::string key = Director().currentGuide->saveKey;
        if (key == "heroHall") EXPECT_LT(Time::Real(), 5 * 60) << "the tribe centre is repaired too late";

        // Up to the first large purchase the tutorial's own goals and awards must pay for everything.
        if (keys.IndexOf(key) >= keys.IndexOf("tribeThree")) {
            // Set before each step from there on, so every one of them begins with 300 of each.
            for (const char* item : {"wood", "food", "mineral"}) SetItemCount(item, 300);
        }
        if (key == "plateback") {
            PlayerDatas::It().SoldierDatas->Set("hero", {.level = 30});
            TheHero()->UpdateProperty();
            TheHero()->AddCurrentHp(100'000);
        }
        PlayStep();
    }

    const auto reported = [this](const std::string& state) {
        List<std::string> steps;
        for (const SentEvent& event : Sent("guide")) {
            if (event.TextOf("guide_state") == state) steps.push_back(event.TextOf("gameobject_name"));
        }
        return steps;
    };
    // Equal lists mean that each step started once, in order, with none skipped.
    EXPECT_EQ(reported("start"), keys);
    EXPECT_EQ(reported("award"), awarded);

    RestartPlaying();
    EXPECT_FALSE(Director().InGuide());
    EXPECT_FALSE(UIManager::It()->GameGuideUI->Node().ActiveSelf());
}

TEST_F(TutorialTest, LetsGoOfAPlayerWhoCannotPayForWhatItPresses) {
    StartAt(0, "allot", [] {
        PlayerDatas::It().PeopleRespawn->SetValue({1, Utility::CurrentTime() + 600, 0});
        SetItemCount("food", 0);
    });
    // PlayStep throws when the step does not end, so returning is already the check.
    PlayStep();

    SetItemCount("equipment_ship", 0);
    PlayerDatas::It().guideSaveData->SetValue({BeyondTheEnd, 2, "reroll"});
    RestartPlaying();
    PlayStep();
    EXPECT_EQ(CurrentKey(), "storehouse");
}

TEST_F(TutorialTest, LetsGoOfAPlayerWithMoreArchersThanPeople) {
    StartAt(0, "allot", [] {
        PlayerDatas::It().PeopleRespawn->SetValue({1, Utility::CurrentTime() + 600, 0});
        PlayerDatas::It().SoldierDatas->Set("archer_1", {.level = 1, .pitch_count = 10});
    });
    PlayStep();
    EXPECT_FALSE(HoleIsUp());
}

struct WalkThrough {
    int group;
    const char* key;
    int holes;
};

class InterruptedTutorial : public TutorialTest, public testing::WithParamInterface<WalkThrough> {
protected:
    /// Plays the step from the same save once for each of its holes, with the mishap at that hole.
    void PlayWithMishapAtEachHole() {
        StartAt(GetParam().group, GetParam().key, PrepareBeginner);
        for (int hole = 0; hole < GetParam().holes; ++hole) {
            SCOPED_TRACE("hole " + ToText(hole));
            holesBeforeMishap = hole;
            PlayStep();
            // Still 0 or more would mean that the step showed fewer holes than its parameter
            // claims.
            EXPECT_LT(holesBeforeMishap, 0);

            // The step has changed the save and moved on, so both are put back before the next
            // hole.
            PrepareBeginner();
            PlayerDatas::It().guideSaveData->SetValue({BeyondTheEnd, GetParam().group, GetParam().key});
            RestartPlaying();
        }
    }

    static void PrepareBeginner() {
        PlayerDatas& saved = PlayerDatas::It();
        saved.PeopleCount->SetValue(3);
        saved.PeopleRespawn->SetValue({1, Utility::CurrentTime() + 600, 0});
        saved.SoldierDatas->Set("archer_1", {.level = 1, .pitch_count = 1});
        saved.SoldierDatas->Set("sperman_1", {.level = 1, .pitch_count = 0});
        // Cleared in place, which is why it is saved by hand, unlike the values that go through
        // SetValue.
        saved.TowerData->Value()->Clear();
        saved.TowerData->Save();
    }
};

using RestartedTutorial = InterruptedTutorial;
using FatalTutorial = InterruptedTutorial;

// The alias gives one fixture two suite names, each with a parameter list of its own.
TEST_P(RestartedTutorial, GoesOn) {
    mishap = [this] { RestartPlaying(); };
    PlayWithMishapAtEachHole();
}

TEST_P(FatalTutorial, GoesOnAfterTheWayHomeHasClosedItsScreens) {
    mishap = [this] {
        TheHero()->SetCurrentHealth(0);
        TheHero()->Die({});
        player.Wait(4);
    };
    PlayWithMishapAtEachHole();
}

// The last number is how often the step is played: Reroll's 4 puts the mishap at holes 0, 1, 2 and
// 3.
constexpr WalkThrough Allot{0, "allot", 2};
constexpr WalkThrough Train{0, "trainSpearmen", 2};
constexpr WalkThrough Reroll{2, "reroll", 4};
constexpr WalkThrough Collect{3, "collect", 2};
constexpr WalkThrough Travel{4, "travel", 2};
constexpr WalkThrough Tower{5, "enterTower", 2};

std::string KeyOf(const testing::TestParamInfo<WalkThrough>& info) {
    // Becomes part of the test's name, so keys must be unique and hold only letters, digits and
    // underscores.
    return info.param.key;
}

INSTANTIATE_TEST_SUITE_P(, RestartedTutorial, testing::Values(Allot, Train, Reroll, Collect, Travel, Tower),
                         KeyOf);
INSTANTIATE_TEST_SUITE_P(, FatalTutorial, testing::Values(Allot, Reroll, Collect, Travel), KeyOf);

// The steps of a new player up to the tribe centre's second level, which unlocks the chest beside it.
TEST_F(TutorialTest, AfterTheRaptorsAndTheSecondLevelTheTribeChestOpens) {
    skipTutorial = false;
    StartPlaying();
    while (Director().InGuide() && CurrentKey() != "greymane") PlayStep();
    ASSERT_EQ(CurrentKey(), "greymane");

    // Nobody pressed the order toggle: it follows the fight mode, which the fight has left again.
    const List<SentEvent> orders = Sent("order_toggle_click");
    ASSERT_FALSE(orders.empty());
    // On at even places, off at odd ones; ending on off makes the count even.
    for (int i = 0; i < orders.Count(); ++i) EXPECT_EQ(orders[i].BoolOf("value"), i % 2 == 0) << i;
    EXPECT_FALSE(orders.back().BoolOf("value"));
    EXPECT_FALSE(TheHero()->Fight_Mode.Value());

    Ref<Map_Chest> chest;
    for (const Ref<Map_Chest>& each : FindObjectsOfType<Map_Chest>()) {
        if (each->Name() == "TribeChest") chest = each;
    }
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->CanBeClaim);
    const int gold = ItemCount("gold");
    player.ClosePopups();
    // From the north, clear of the two halls, whose panels would open.
    player.WalkTo({5.5f, 0, 66});
    player.WalkTo({5.5f, 0, 63});
    player.WalkToward(chest->Position(), 1);
    // The flag comes first and the gold may arrive later, so each is waited for.
    player.WaitFor("the claim", [&] { return chest->claimed; });
    player.WaitFor("the gold", [&] { return ItemCount("gold") == gold + 10; });
}

} // namespace
