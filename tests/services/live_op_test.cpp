/*
 * Follows a timed offer from the draw that triggers it to the end of the buff it grants. The task
 * draws at intervals once the tribe is far enough, holds a drawn offer until the hero gathers, and
 * then opens a popup that stops game time. Watching the video stores an end time and shows a hot
 * key with a countdown; declining starts an hour's wait. Those long spans run on the wall clock,
 * so the tests skip it forward, while the short gaps between draws are cut down on the task.
 */
#include "game/services/live_op.h"

#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/utility.h"
#include "game/rpg/buff_center.h"
#include "game/save/player_data_helper.h"
#include "game/ui/ui_manager.h"
#include "support/game/game_fixture.h"
#include "support/game/look.h"

namespace {

/// Among the first trees of the valley.
constexpr Vec3 GatheringSpot{-7, 0, 5};

class LiveOpTest : public GameTest {
public:
    void StartWithTribeLevel(int level) {
        StartPlaying([=] {
            PlayerDataHelper::ChangeBuildingLevel(AllEnums::BuildID::Tribe, level);
            // The tip about upgrades stays out of the way.
            PlayerDataHelper::SetTimer("CanUpgradeTribe_GuidePanel", Utility::CurrentTime());
        });
        // The chance can be set no sooner than the task exists. At 1, a draw can't miss.
        FindTask();
        task->opData.showProbability = 1;
    }

    // Has to be called again after a restart, because the task belongs to one run.
    void FindTask() {
        player.WaitFor("the task", [] { return GameMamager::It()->GetGameTask<LiveOpTask>().IsSet(); });
        task = GameMamager::It()->GetGameTask<LiveOpTask>();
    }

    void GatherUntilTheOffer() {
        PutHeroAt(GatheringSpot);
        player.WaitFor("the offer", [&] { return player.TopPopup().As<LiveOpPopupPanel>().IsSet(); }, 20);
    }

    // The end is stored per offer as a point in time, and 0 means that no buff was ever granted.
    int BuffEnd() const {
        return PlayerDataHelper::GetTimer("LiveOp_BuffEndTime_" + ToText(task->opData.index));
    }

    Ref<LiveOpTask> task;
};

TEST_F(LiveOpTest, DrawsNeedTheThirdTribeLevelAndAreTenMinutesApart) {
    StartWithTribeLevel(2);
    RunSeconds(4.5);
    EXPECT_EQ(task->timer, 5);

    // A missed draw also uses up its turn: the timer goes from 5 to 607, about ten minutes on.
    // Raising the chance afterwards therefore brings nothing in the next two seconds.
    task->opData.showProbability = 0;
    PlayerDataHelper::ChangeBuildingLevel(AllEnums::BuildID::Tribe, 3);
    RunFrames();
    EXPECT_EQ(task->timer, 607);
    task->opData.showProbability = 1;
    RunSeconds(2);
    EXPECT_FALSE(task->opData.triggerSeccessed);
}

TEST_F(LiveOpTest, AnOfferWaitsForGatheringAndADeclinedOneForAnHour) {
    StartWithTribeLevel(3);
    task->checkGap = 1;
    RunSeconds(8);
    // The draw has succeeded, but without gathering no popup comes up.
    EXPECT_TRUE(task->opData.triggerSeccessed);
    EXPECT_FALSE(player.TopPopup());

    GatherUntilTheOffer();
    EXPECT_EQ(Time::Scale(), 0);
    player.SkipVideo();
    player.ClosePopup();
    RunSeconds(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(BuffEnd(), 0);

    // With the 2 seconds played since, about 3592 have passed, just short of an hour. The 10 below
    // bring it to 3602.
    Time::SkipWallClock(3590);
    RunFrames();
    EXPECT_FALSE(task->opData.triggerSeccessed);
    Time::SkipWallClock(10);
    RunFrames();
    EXPECT_TRUE(task->opData.triggerSeccessed);
}

TEST_F(LiveOpTest, AWatchedOfferLastsThroughARestartUntilItsEnd) {
    StartWithTribeLevel(3);
    GatherUntilTheOffer();
    player.WatchVideo();
    const int buffs = BuffCenter::It()->buffDatas.Count();
    EXPECT_GT(buffs, 0);
    // Compared right after the video, before any time passes that would shift the current time.
    EXPECT_EQ(BuffEnd(), Utility::CurrentTime() + task->opData.BuffTime);
    RunSeconds(0.3);
    EXPECT_FALSE(player.TopPopup());

    RestartPlaying(100);
    FindTask();
    RunFrames(2);
    // The buffs are put back after the restart, neither lost nor doubled.
    EXPECT_EQ(BuffCenter::It()->buffDatas.Count(), buffs);
    EXPECT_EQ(task->hotKeyTimerT->GetText(), Utility::IntToTimeString(BuffEnd() - Utility::CurrentTime()));

    const Ref<Button> hotKey = task->hotKey;
    // World comes last, so the hot key is visible again for the rest of the test.
    for (const auto mode : {GameMamager::GameType::Tower, GameMamager::GameType::World}) {
        GameMamager::It()->gameType.SetValue(mode);
        EXPECT_EQ(hotKey->Node().ActiveSelf(), mode == GameMamager::GameType::World);
    }

    // Skips exactly what is left. The hot key goes within a frame, while the buffs may take about
    // a second longer.
    Time::SkipWallClock(BuffEnd() - Utility::CurrentTime());
    RunFrames();
    EXPECT_FALSE(hotKey);
    RunSeconds(1.1);
    EXPECT_TRUE(BuffCenter::It()->buffDatas.empty());
}

TEST_F(LiveOpTest, TheOfferFitsItsWindowInBothLanguages) {
    StartWithTribeLevel(3);
    // Both gaps are shortened, so a new offer can follow soon after the last one each time the
    // step below runs.
    task->checkGap = task->opData.minGap = 1;
    Review("live_op", [&] {
        player.ClosePopups();
        GatherUntilTheOffer();
        RunSeconds(1);
    });
}

TEST_F(LiveOpTest, ASecondVideoDuringTheBuffReusesTheHotKey) {
    StartWithTribeLevel(3);
    task->checkGap = task->opData.minGap = 1;
    GatherUntilTheOffer();
    player.WatchVideo();
    RunSeconds(0.3);
    const Ref<Button> hotKey = task->hotKey;
    const int firstEnd = BuffEnd();

    GatherUntilTheOffer();
    player.WatchVideo();
    // The running buff is extended under the same button, so a second hot key must not replace the
    // first.
    EXPECT_EQ(task->hotKey, hotKey);
    EXPECT_GT(BuffEnd(), firstEnd);
}

} // namespace
