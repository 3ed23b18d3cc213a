/*
 * Checks what the game reports about itself, by triggering reports and reading back the events
 * sent. AnalyticsMgr adds the same default parameters to an event, remembers across restarts which
 * clicks were already reported, and keeps the total play time. Several tests restart the game or
 * act during the start step, because what counts is what is stored and what happens before the
 * manager is ready.
 */
#include "engine/platform/preferences.h"
#include "game/core/game_manager.h"
#include "game/core/time_mgr.h"
#include "game/save/player_data_helper.h"
#include "game/screens/settings.h"
#include "game/services/analytics_mgr.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/enemy_obj.h"
#include "support/game/game_fixture.h"

namespace {

using ReportsTest = GameTest;
using Texts = List<std::string>;

TEST_F(ReportsTest, EveryEventEndsWithTheFourDefaults) {
    StartPlaying([] { SetItemCount("mineral", 7); });
    PlayerDataHelper::ChangeBuildingLevel(AllEnums::BuildID::Tribe, 2);
    SettingContent::SetQuality(0);
    const SentEvent event = Sent("quality_set").back();
    // The keys are compared in order: the event's own level comes first, then the four defaults.
    EXPECT_EQ(event.parameters.Keys(),
              (Texts{"level", "tribe_lv", "play_realtime", "version", "first_install_version"}));
    EXPECT_EQ(event.IntOf("level"), 0);
    EXPECT_EQ(event.IntOf("tribe_lv"), 2);
    EXPECT_EQ(event.TextOf("first_install_version"), Application::Version());

    AnalyticsMgr::CommonResourceReport();
    EXPECT_EQ(Sent("com_res_rep")[0].IntOf("mineral_count"), 7);
    // Four of the eight parameters are the defaults, which leaves four for the resources.
    EXPECT_EQ(Sent("com_res_rep")[0].parameters.Count(), 8);
}

TEST_F(ReportsTest, TheInstallAndOnceOnlyClicksAreReportedOnceEver) {
    StartPlaying();
    // The restart sits in the loop's step and so follows both passes, which makes three starts in
    // all. The install is still reported once.
    for (int run = 0; run < 2; ++run, RestartPlaying()) {
        AnalyticsMgr::click_button("once", true);
        AnalyticsMgr::click_button("always", false);
    }
    EXPECT_EQ(Sent("analytic_init").Count(), 1);
    EXPECT_EQ(SentTexts("click_button", "button_name"), (Texts{"once", "always", "always"}));
}

TEST_F(ReportsTest, ThePlayClockRunsInPausesStaysExactAndIsStoredWithEvents) {
    // In seconds, 200 * 3600. A float of this size moves in steps of 1/16, so adding a frame of
    // 1/60 to it would change nothing and the clock would stand still.
    constexpr int twoHundredHours = 720'000;
    StartPlaying();
    Preferences::SetInt("TimeSinceGamePlayedInRealtime", twoHundredHours);
    RestartPlaying();
    TimeMgr::SetTimeScale(0);
    RunSeconds(5);
    AnalyticsMgr::vending_machine();
    const int reported = Sent("vending_machine")[0].IntOf("play_realtime");
    // Real time is added to the stored total, although the time scale is 0.
    EXPECT_EQ(reported, twoHundredHours + ToInt(Time::RealExact()));

    RunSeconds(5);
    Restart();
    // At this point the manager isn't available through It() yet, so the object is looked up in
    // the scene.
    EXPECT_EQ(AnalyticsMgr::It(), Ref<AnalyticsMgr>());
    // The last five seconds passed without an event, so the stored time is still the one reported.
    EXPECT_EQ(FindObjectOfType<AnalyticsMgr>()->TimeSinceGamePlayedInRealtime, reported);
}

TEST_F(ReportsTest, NothingCountsBeforeTheFrontStartsAndMostSurvivesAFailedService) {
    // These calls come before the manager is ready. They must neither count nor use up the one
    // report allowed for "early".
    StartPlaying([] {
        Analytics::FailStart();
        AnalyticsMgr::hero_died(nullptr);
        AnalyticsMgr::click_button("early", true);
    });
    SettingContent::SetQuality(2);
    AnalyticsMgr::hero_died(nullptr);
    AnalyticsMgr::click_button("early", true);

    EXPECT_TRUE(Sent("analytic_init").empty());
    EXPECT_TRUE(Sent("quality_set").empty());
    EXPECT_EQ(SentTexts("hero_died", "killer_name"), Texts{"not is enemy"});
    // The count covers the second death, not the one before the start.
    EXPECT_EQ(PlayerDatas::It().HeroDiedCount->Value(), 1);
    EXPECT_EQ(Sent("click_button").Count(), 1);
}

TEST_F(ReportsTest, OnlyAKillerWithADefinitionIsNamed) {
    StartPlaying();
    const Ref<EnemyObj> raptor = GameMamager::It()->PrefabList->EnemyObjs[0];
    const Ref<SceneObject> host = SceneObject::Create("Killer");
    // The host is off before the component goes on, so that an enemy without a definition takes no
    // part in the scene.
    host->SetActive(false);
    const Ref<Enemy> killer = host->AddComponent<Enemy>();
    AnalyticsMgr::hero_died(killer);
    killer->roleObj = raptor;
    AnalyticsMgr::hero_died(killer);
    // The same killer is reported twice: with the fixed text while roleObj is empty, then with its
    // key.
    EXPECT_EQ(SentTexts("hero_died", "killer_name"), (Texts{"not is enemy", raptor->saveKey}));
}

} // namespace
