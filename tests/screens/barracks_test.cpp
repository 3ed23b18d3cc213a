/*
 * Drives the barracks panel through a simulated player and compares what the widgets show with the
 * saved figures and with the soldiers in the squad. A test prepares the save, calls Open to walk
 * to the building and keep the popup in panel, then works through the allotment page or the
 * training page. Moving a slider changes the allotted count at once, but the squad itself is
 * brought into line when the panel closes, so checks on soldiers come after ClosePopup. Several
 * tests plant extreme integers to prove that sums and labels do not wrap.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/allotment.h"
#include "game/screens/barracks/barracks_panel.h"
#include "game/screens/barracks/squad_counters.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/services/reward_ads_button.h"
#include "game/ui/indicators.h"
#include "game/ui/item_cells.h"
#include "game/world/buildings/building_model.h"
#include "support/game/look.h"
#include "support/game/squad_fixture.h"

namespace {

class BarracksTest : public SquadTest {
public:
    /// Walks into the barracks, and pays for their repair on the way there.
    void Open() {
        // Overwrites whatever wood the test had set. Open may be called again after the panel is
        // closed: the wait for the repair then ends at once, because the building already has a
        // level.
        SetItemCount("wood", 100);
        const Vec3 door = BuildingModel::Find(AllEnums::BuildID::Barrack)->Position();
        player.WalkTo(door + Axis::Right * 5.f);
        player.WalkTo(door + Axis::Right * 3.f);
        player.WaitFor("the repair",
                       [] { return PlayerDataHelper::GetBuildingLevel(AllEnums::BuildID::Barrack) > 0; });
        player.Wait(3);
        // The direction is worked out once, from where the hero stands after the pause. The stick
        // stays down until a popup exists, and must be released, or the hero would still be
        // walking when the panel closes.
        player.HoldStick(door - TheHero()->Position());
        player.WaitFor("the panel", [] { return GamePlayer::TopPopup().IsSet(); });
        player.ReleaseStick();
        player.Wait(0.6);
        panel = GamePlayer::TopPopup().As<SoldierUpgradePanel>();
    }

    SoldierPitchContent& Allotment() const { return *panel->SoldierPitchContent; }
    SoldierUpgradeContent& Training() const { return *panel->SoldierUpgradeContent; }
    Ref<Slider> SliderOf(int row) const { return Allotment().soldierPitchItems[row].slider; }

    // Null until Open has run, and replaced on each call. Allotment, Training and SliderOf
    // dereference it without a check, so a test must open the panel before it uses them.
    Ref<SoldierUpgradePanel> panel;
};

// The five people all begin as archers, so the first slide towards spearmen gets nobody. Lowering
// the archers to 2 frees 3, and asking for 5 spearmen then yields those 3, which is the value
// found again on reopening.
TEST_F(BarracksTest, TheSquadMatchesTheSlidersAfterClosing) {
    StartWith(5);
    Open();
    player.SlideTo(SliderOf(1), 2);
    EXPECT_EQ(Allotted(Spearman), 0) << "nobody is idle";
    player.SlideTo(SliderOf(0), 2);
    EXPECT_EQ(Allotment().LeftCountT->GetText(), "3");
    player.SlideTo(SliderOf(1), 5);
    // Soldier number five is still an archer while the panel is open, although the allotment now
    // has only two. The change of kinds happens on closing.
    EXPECT_EQ(Squad().roles[4]->roleObj->saveKey, Archer);

    player.ClosePopup();
    EXPECT_FALSE(*Hero::LockInput);
    List<std::string> kinds;
    for (const Ref<Solider>& soldier : Squad().roles) kinds.push_back(soldier->roleObj->saveKey);
    EXPECT_EQ(kinds, (List<std::string>{Archer, Archer, Spearman, Spearman, Spearman}));

    Open();
    EXPECT_TRUE(*Hero::LockInput);
    EXPECT_EQ(SliderOf(1)->Value(), 3);
    EXPECT_FALSE(player.CanReach(Training().UpgradeContent->upgradeBtn)) << "one page shows";
}

// Three archers plus 2147483647 spearmen make 2147483650, which no longer fits an int, so the
// message proves that the sum is taken in a wider type. The refusal must come before any soldier
// is touched and must still release the input lock.
TEST_F(BarracksTest, AnAllotmentTooLargeToRaiseLeavesTheSquadAndFreesTheHero) {
    StartWith(3);
    Open();
    SetKind(Spearman, {1, std::numeric_limits<int>::max()});
    player.ClosePopup();
    EXPECT_FALSE(*Hero::LockInput);
    EXPECT_EQ(Squad().roles.Count(), 3);
    EXPECT_EQ(Allotted(Spearman), std::numeric_limits<int>::max());

    const List<std::string> faults = TakeFaults();
    ASSERT_EQ(faults.Count(), 1);
    EXPECT_THAT(faults[0], testing::HasSubstr("the squad cannot have 2147483650 soldiers, 1000 at most"));
}

TEST_F(BarracksTest, FiguresBeyondTheRangeOfACountShowWhole) {
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    StartWith(3);
    Open();
    // The second tier takes two people.
    SetKind(Spearman, {11, Most});
    PlayerDatas::It().PeopleRespawn->SetValue({0, Least, 0});
    // Left over is people minus waiting minus the people in each kind: 3 - 0 - 3 - 2 * 2147483647
    // = -4294967294. The negative number of waiting counts as none, or it would add to the result.
    EXPECT_EQ(Allotment().LeftCountT->GetText(), "-4294967294");
    // With fewer than no people left, a request for one archer is held at 0. That gives back the
    // three archers' places, and the figure rises by 3 to -4294967291.
    SliderOf(0)->SetValue(1);
    EXPECT_EQ(Allotted(Archer), 0);
    EXPECT_EQ(Allotment().LeftCountT->GetText(), "-4294967291");

    const Ref<PeopleItemUI> counter = FindObjectOfType<PeopleItemUI>(Search::IncludeInactive);
    // The green figure is the total less the soldiers standing and the waiting. The squad still
    // has its 3 soldiers while the panel is open, hence -2147483648 - 3 = -2147483651.
    PlayerDatas::It().PeopleCount->SetValue(Least);
    counter->UpdateShow();
    EXPECT_EQ(
        counter->countT->GetText(),
        "<color=#28FF38>-2147483651</color> / <color=red>0</color> / <color=yellow>-2147483648</color>");

    player.ClosePopup();
    const List<std::string> faults = TakeFaults();
    ASSERT_EQ(faults.Count(), 1);
    EXPECT_THAT(faults[0], testing::HasSubstr("the squad cannot have 2147483647 soldiers, 1000 at most"));
}

// The low row can be followed from level 1, which has 100 health and 10 attack: 100 + 15 *
// (-2147483648 - 1) = -32212254635, and 10 + 2 * (-2147483649) = -4294967288. Both need more than
// 32 bits. Neither end offers an upgrade.
TEST_F(BarracksTest, LevelsAtTheEndsOfTheirRangeShowWholeFiguresAndALevelUpStopsAtTheTop) {
    constexpr int Most = std::numeric_limits<int>::max();
    StartWith(3);
    SetItemCount("food", 10);
    Open();
    player.Tap(panel->toggles[1]);
    struct Row {
        int level;
        const char* health;
        const char* attack;
    };
    // Far past the last tier, which grows by 30 and 4 a level; and far below the first, which grows by 15
    // and 2.
    for (const auto& [level, health, attack] :
         {Row{Most, "64424509380", "8589934580"},
          {std::numeric_limits<int>::min(), "-32212254635(<color=#ffb828>+15</color>)",
           "-4294967288(<color=#ffb828>+2</color>)"}}) {
        SetKind(Archer, {level, 3});
        Training().RefreshView();
        EXPECT_EQ(Training().prop_Content.levelT->GetText(), "LV" + ToText(level));
        EXPECT_EQ(Training().prop_Content.healthT->GetText(), health);
        EXPECT_EQ(Training().prop_Content.attackT->GetText(), attack);
        EXPECT_FALSE(Training().UpgradeContent->Node().ActiveSelf()) << level;
    }

    // The page was drawn at the first level, and the saved one changed under it.
    SetKind(Archer, {1, 3});
    Training().RefreshView();
    // No redraw follows this line, so the button drawn for level 1 can still be tapped. The tap
    // must go by the saved level, since adding one to it would overflow.
    SetKind(Archer, {Most, 3});
    player.TapWhenReachable(Training().UpgradeContent->upgradeBtn);
    EXPECT_EQ(PlayerDatas::It().SoldierDatas->Get(Archer).level, Most);
    EXPECT_EQ(Training().prop_Content.levelT->GetText(), "LV2147483647");
}

// Ten people with 2 waiting leave 8, so the spearman slider ends at 8 / 2 = 4 whatever the archers
// take. The limit on what is stored is tighter, as it also subtracts the other kinds.
TEST_F(BarracksTest, SlidersRoundToEvenAndKeepWithinThePeople) {
    StartWith(3);
    PlayerDatas::It().PeopleCount->SetValue(10);
    SetKind(Spearman, {11, 0});
    SetQueue(2, 100);
    Open();
    EXPECT_EQ(SliderOf(1)->MaxValue(), 4) << "the second tier takes two people";
    EXPECT_EQ(SliderOf(2)->MaxValue(), 0);

    // 3.6 rounds to 4, but 10 - 2 waiting - 3 archers leaves 5 people, enough for 2 spearmen at
    // two people each. One person remains over.
    SliderOf(1)->SetValue(3.6f);
    EXPECT_EQ(Allotted(Spearman), 2);
    EXPECT_EQ(SliderOf(1)->Value(), 2);
    EXPECT_EQ(Allotment().LeftCountT->GetText(), "1");
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves upwards
    // would fail on the first pair.
    for (const auto [value, stored] : {std::pair{2.5f, 2}, {3.5f, 4}}) {
        SliderOf(0)->SetValue(value);
        EXPECT_EQ(Allotted(Archer), stored);
    }
    player.Tap(panel->SoldierPitchContent);
    EXPECT_EQ(SliderOf(0)->Value(), 4) << "snapped on release";

    // Twelve archers are more than the people allow: 10 - 2 - 12 - 4 = -8. The second SetQueue
    // triggers the redraw, which has to show the shortage without correcting it. Only the next
    // move of a slider applies the limit, and takes the spearmen to 0.
    SetKind(Archer, {1, 12});
    SetQueue(2, 100);
    EXPECT_EQ(Allotted(Archer), 12) << "a redraw changes no allotment";
    EXPECT_EQ(Allotment().LeftCountT->GetText(), "-8");
    SliderOf(1)->SetValue(1);
    EXPECT_EQ(Allotted(Spearman), 0);
}

TEST_F(BarracksTest, FoodBringsBackOneAndAVideoTheRest) {
    StartWith(4);
    SetItemCount("food", 10);
    // Index 0 each time relies on a dead soldier leaving roles, so that the next one moves up to
    // the front.
    for (int i = 0; i < 3; ++i) Kill(Squad().roles[0]);
    SetQueue(3, 90);
    Review("barracks_allotment", [&] {
        player.ClosePopups();
        Open();
    });
    EXPECT_EQ(Allotment().needItem->countT->GetColor(), Colors::Red);
    player.Tap(Allotment().quiceRespawnBtn);
    EXPECT_TRUE(ScreenShows(28));
    EXPECT_EQ(Queue().need_spawn_count, 3);

    SetItemCount("food", 100);
    SetQueue(3, 50);
    player.Tap(Allotment().quiceRespawnBtn);
    RunFrames(2);
    // Those brought back are idle, not allotted again. Of 4 people, 2 waiting and 1 archer leave 1
    // idle after the food; after the video nobody waits, and 3 are idle.
    EXPECT_NEAR(ItemCount("food"), 50, 1);
    EXPECT_EQ(Queue().need_spawn_count, 2);
    EXPECT_EQ(Allotment().LeftCountT->GetText(), "1");

    player.WatchVideo(Allotment().adsRespawnBtn);
    RunFrames(2);
    EXPECT_EQ(Allotment().LeftCountT->GetText(), "3");
    EXPECT_FALSE(player.CanReach(Allotment().quiceRespawnBtn));
}

TEST_F(BarracksTest, ALevelUpKeepsWhatHappenedUnderThePanel) {
    StartWith(3);
    SetItemCount("food", 10);
    Open();
    player.Tap(panel->toggles[1]);
    EXPECT_FALSE(panel->ToggleBtnRedPoint->IsShow());
    EXPECT_TRUE(Training().headUIs[0]->redPoint->IsShow());

    player.Tap(Training().headUIs[2]->button);
    EXPECT_TRUE(ScreenShows(43));
    EXPECT_EQ(Training().currentSoldier, Training().headUIs[0]);

    // The death happens while the training page is open and lowers the allotment from 3 to 2. The
    // upgrade must write its new level without restoring the count of 3 from when the page was
    // drawn.
    Kill(Squad().roles[0]);
    player.TapWhenReachable(Training().UpgradeContent->upgradeBtn);
    EXPECT_EQ(Training().prop_Content.levelT->GetText(), "LV2");
    EXPECT_EQ(Training().prop_Content.healthT->GetText(), "115(<color=#ffb828>+15</color>)");
    EXPECT_EQ(Allotted(Archer), 2);
    EXPECT_FALSE(Training().headUIs[0]->redPoint->IsShow());

    player.ClosePopup();
    EXPECT_EQ(Squad().roles[0]->currentHealth(), 115);
}

TEST_F(BarracksTest, ANewTierReleasesTheAllotment) {
    StartWith(1, 2);
    SetKind(Spearman, {10, 2});
    SetItemCount("food", 200);
    SetItemCount("dragonbone", 200);
    Open();
    player.Tap(panel->toggles[1]);
    Review("barracks_training", [&] {
        player.Tap(Training().headUIs[1]->button);
        RunSeconds(0.3);
    });
    EXPECT_EQ(Training().prop_Content.costT->GetText(), "1(<color=#ffb828>+1</color>)");

    player.TapButton(125);
    EXPECT_TRUE(ContainsText(Training().prop_Content.nameT->GetText(), ">T2<"));
    EXPECT_EQ(Training().prop_Content.costT->GetText(), "2");
    EXPECT_EQ(Allotted(Spearman), 0);
    // The event carries the level that was left, 10, not the one reached.
    EXPECT_EQ(Sent("soldier_upgrade").back().IntOf("lv"), 10);

    player.Tap(Training().prop_Content.detailBtn);
    RunSeconds(0.6);
    EXPECT_TRUE(ScreenShows("750"));
    player.ClosePopups();
    RunFrames(2);
    // Counts soldiers in the whole scene, so it would catch a spearman raised from the released
    // allotment as well as one left over from the attribute list.
    EXPECT_EQ(FindObjectsOfType<Solider>().Count(), 1);
}

TEST_F(BarracksTest, ThePopulationCounterHintsAtTheWoundedBeforeTheIdle) {
    StartWith(5);
    const Ref<PeopleItemUI> counter = FindObjectOfType<PeopleItemUI>(Search::IncludeInactive);
    PlayerDatas::It().PeopleCount->SetValue(10);
    // Ten people and a squad of five leave idle people in both rounds, so the second round shows
    // that the wounded take precedence. It must come last, because the label below expects 2
    // waiting: 10 - 5 - 2 = 3.
    for (const int waiting : {0, 2}) {
        SetQueue(waiting, 100);
        counter->UpdateShow();
        EXPECT_EQ(counter->has_hurted_content->Node().ActiveSelf(), waiting > 0);
        EXPECT_EQ(counter->no_pitch_content->Node().ActiveSelf(), waiting == 0);
    }
    EXPECT_EQ(counter->countT->GetText(),
              "<color=#28FF38>3</color> / <color=red>2</color> / <color=yellow>10</color>");

    counter->SetActive(true);
    RunFrames(2);
    player.Tap(counter->has_hurted_content);
    EXPECT_TRUE(ScreenShows(108));
}

} // namespace
