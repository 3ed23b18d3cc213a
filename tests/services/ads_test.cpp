/*
 * Plays rewarded videos against the local ad service and checks what the button's owner is told,
 * what is reported and when the next video is loaded. A button asks AdsBridge for a video, the
 * global mask covers the screen while the request runs, and the ending comes back as one success
 * or failure. The fixture collects these outcomes in a list, while the states are read from the
 * events sent. Service failures are arranged in the start step where the very first load is to be
 * affected.
 */
#include "engine/content/content.h"
#include "engine/platform/local_ads.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/core/time_mgr.h"
#include "game/services/ads_bridge.h"
#include "game/services/reward_ads_button.h"
#include "game/ui/ui_manager.h"
#include "support/game/game_fixture.h"

namespace {

using LocalAds::Ending;
using Texts = List<std::string>;

class AdsTest : public GameTest {
public:
    Ref<RewardAdsButton> AddButton(const std::string& name = "test") {
        const Ref<RewardAdsButton> prefab = Content::Load<RewardAdsButton>("templates/ui/ad_button");
        // Name and activity are set on the prefab before it is copied, so the new button already
        // reports under its own name when it announces that it is shown.
        prefab->buttonName = name;
        prefab->SetActive(true);
        const Ref<RewardAdsButton> button = Instantiate(prefab, UIManager::It()->Node());
        // The reward has to arrive while the mask is still up. If the screen were freed first, the
        // list would hold another word and the comparisons would fail.
        button->OnSeccessCustomEvent.Add([this] { outcomes.push_back(IsMasked() ? "reward" : "too late"); });
        button->OnFailedCustomEvent.Add([this] { outcomes.push_back("failure"); });
        return button;
    }

    static bool IsMasked() { return UIManager::It()->GlobalMask->ActiveSelf(); }
    // Grey means both that the button can't be pressed and that its image has a material set.
    static bool IsGrey(Ref<RewardAdsButton> button) {
        return !button->myButton()->Interactable() && button->GetComponent<Image>()->material;
    }

    // Keeps the order of sending, so comparing the list also checks the sequence.
    Texts States(const std::string& placement = "test") const {
        Texts states;
        for (const SentEvent& event : Sent("ads_event")) {
            if (event.TextOf("ads_name") == placement) states.push_back(event.TextOf("ads_state"));
        }
        return states;
    }

    Texts outcomes;
};

TEST_F(AdsTest, AWatchedVideoRewardsOnceAndTheNextIsLoaded) {
    StartPlaying();
    EXPECT_FALSE(LocalAds::Privacy().mayUseLocation);
    EXPECT_EQ(LocalAds::LastSlot().id.size(), 9u);

    player.WatchVideo(AddButton());
    RunSeconds(1);
    EXPECT_EQ(outcomes, Texts{"reward"});
    EXPECT_EQ(States(), (Texts{"button_show", "button_click", "ads_start", "ads_end"}));
    // One load at the start and one for the next video after this one was watched.
    EXPECT_EQ(LocalAds::LoadCount(), 2);
    EXPECT_TRUE(AdsBridge::It().HasAds());
}

TEST_F(AdsTest, EveryEndingEndsTheRequestOnceAndFreesTheScreen) {
    StartPlaying();
    const Ref<RewardAdsButton> button = AddButton();
    // Each case gives the ending, the outcome expected and the number of loads it sets off. A
    // reward that couldn't be verified is still paid out.
    const std::tuple<Ending, std::string, int> cases[] = {{Ending::UnverifiedReward, "reward", 1},
                                                          {Ending::Error, "failure", 2},
                                                          {Ending::CloseOnly, "failure", 1},
                                                          {Ending::Skip, "failure", 2}};
    for (const auto& [ending, outcome, loads] : cases) {
        const int loadsBefore = LocalAds::LoadCount();
        player.StartVideo(button);
        LocalAds::EndVideo(ending);
        RunSeconds(0.2);
        // Taking the list out leaves it empty for the next case. An ending that was told twice
        // would show up as two entries.
        EXPECT_EQ(std::exchange(outcomes, {}), Texts{outcome});
        EXPECT_EQ(LocalAds::LoadCount() - loadsBefore, loads);
        EXPECT_FALSE(IsMasked());
    }
    player.SkipVideo(button);
    // The parameter is present with a null value, not left out.
    EXPECT_EQ(Sent("ads_event").back().parameters.At("ads_errmsg"), Analytics::Value(nullptr));
}

TEST_F(AdsTest, FailedLoadsAreRetriedEverMoreSlowlyInRealTime) {
    StartPlaying();
    TimeMgr::SetTimeScale(0);
    // The wait doubles from 2 up to 64 and stays there. Seven failures cover the first load and
    // six retries, so the retry after the second 64 succeeds. The next round then has to begin at
    // 2 again.
    for (const List<int>& waits : {List<int>{2, 4, 8, 16, 32, 64, 64}, {2}}) {
        LocalAds::FailLoads(waits.Count());
        AdsBridge::It().LoadAds();
        for (const int wait : waits) {
            const double since = Time::RealExact();
            const int loads = LocalAds::LoadCount();
            // The limit of 70 seconds leaves a little room above the longest wait.
            ASSERT_TRUE(RunUntil([&] { return LocalAds::LoadCount() > loads; }, 70));
            EXPECT_NEAR(Time::RealExact() - since, wait, 0.1);
        }
        RunFrames(3);
    }
}

TEST_F(AdsTest, AButtonIsGreyWhileThereIsNoVideo) {
    // Failing one load in the start step hits the first one, so the button appears with no video
    // ready.
    StartPlaying([] { LocalAds::FailLoads(1); });
    TimeMgr::SetTimeScale(0);
    const Ref<RewardAdsButton> button = AddButton();
    RunFrames();
    EXPECT_FALSE(Sent("ads_event").back().BoolOf("has_ads"));
    EXPECT_TRUE(IsGrey(button));
    // Just past the first retry delay of 2 seconds, after which a video is there and the button
    // recovers.
    RunSeconds(2.1);
    EXPECT_TRUE(button->myButton()->Interactable());
    EXPECT_FALSE(button->GetComponent<Image>()->material);

    // Another button takes the loaded video, so this one has to turn grey although nobody pressed
    // it.
    player.StartVideo(AddButton("other"));
    RunSeconds(2.1);
    EXPECT_TRUE(IsGrey(button));
}

TEST_F(AdsTest, WithoutTheNetworkAClickFailsAtOnce) {
    StartPlaying(&LocalAds::FailStart);
    // Calls the button's method directly, so the request is made whatever state the button is in.
    AddButton()->ShowRewarded();
    EXPECT_EQ(outcomes, Texts{"failure"});
    EXPECT_FALSE(IsMasked());
    EXPECT_EQ(LocalAds::LoadCount(), 0);
    EXPECT_EQ(Logged("AdNetworkSdkManager 初始化失败"), 1);
}

TEST_F(AdsTest, TheLatestRequestGetsTheOutcomeEvenIfItsButtonIsGone) {
    StartPlaying();
    AddButton("first")->ShowRewarded();
    const Ref<RewardAdsButton> second = AddButton("second");
    second->ShowRewarded();
    Destroy(second->Node());
    RunSeconds(LocalAds::VideoSeconds + 0.2);

    // Both buttons add the same word to the outcomes, so it is the states that tell whose request
    // was answered. The first never gets an end, and the second does even though its object was
    // destroyed.
    EXPECT_EQ(States("first"), (Texts{"button_show", "button_click"}));
    EXPECT_EQ(States("second"), (Texts{"button_show", "button_click", "ads_end"}));
    EXPECT_EQ(outcomes, Texts{"reward"});
    EXPECT_FALSE(IsMasked());
}

} // namespace
