/*
 * Exercises the screens around the game itself: settings, the opening pages, the loading panel and
 * the feed of gains. The tests tap and drag like a player, wait, and then check both the widgets
 * and the systems behind them, such as drawing, sound, haptics and saved data. Two of them restart
 * the game in between, to tell what was stored from what was merely shown, and any reference to a
 * screen has to be fetched anew after that.
 */
#include <gmock/gmock.h>

#include "engine/animation/solvers.h"
#include "engine/audio/sound.h"
#include "engine/platform/haptics.h"
#include "engine/render/drawing.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/intro.h"
#include "game/screens/loading_panel.h"
#include "game/screens/placard_content.h"
#include "game/screens/settings.h"
#include "game/ui/item_cells.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/world/items/items.h"
#include "support/game/game_fixture.h"
#include "support/game/look.h"

namespace {

using testing::ElementsAre;

class ScreensTest : public GameTest {
protected:
    Ref<SettingContent> OpenSettings() {
        player.Tap(FindObjectOfType<SettingBtn>());
        player.Wait(0.3);
        return FindObjectOfType<SettingContent>();
    }

    // A page has arrived once it exists and the global mask is off. The page is looked up again
    // after the extra wait, so the caller gets the one that is there by then.
    Ref<FirstStartLoadingContent> WaitForPage() {
        player.WaitFor("a page", [] {
            return FindObjectOfType<FirstStartLoadingContent>() && !UIManager::It()->GlobalMask->ActiveSelf();
        });
        player.Wait(0.9);
        return FindObjectOfType<FirstStartLoadingContent>();
    }

    static int SavedPage() { return PlayerDatas::It().guideSaveData->Value().openingIndex; }
};

TEST_F(ScreensTest, SettingsApplyAtOnceAndSurviveARestart) {
    StartPlaying();
    List<int> qualities;
    // Listens from before the first opening, so a screen that raised the event while filling in
    // its own slider would spoil the list checked below.
    SettingContent::qualitySetEvent->Add([&](int quality) { qualities.push_back(quality); });
    Ref<SettingContent> screen;
    // The step sets the screen variable that the rest of the test uses, so Review has to come
    // first. Closing the popups lets the step start from the same state if it is run again.
    Review("settings", [&] {
        player.ClosePopups();
        screen = OpenSettings();
    });
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(Drawing::QualityLevel(), 1);

    // Each label stands over the end of the slider that gives what it names.
    const auto labelX = [&](std::string_view name) {
        return Widget::Of(*screen->QualitySlider->Node().Find(name)).ScreenRect().Center().x;
    };
    EXPECT_LT(labelX("High"), labelX("Low"));
    // The slider runs against the drawing level and along with the bone solver: 0 gives the last
    // drawing level and solver quality 0, while 2 gives drawing level 0 and solver quality 2.
    player.SlideTo(screen->QualitySlider, 0);
    EXPECT_EQ(Drawing::QualityLevel(), Drawing::QualityLevels - 1);
    EXPECT_EQ(BoneSolver::Quality(), 0);

    player.SlideTo(screen->PlaylistSlider, 0.25f);
    player.SlideTo(screen->SFXSlider, 0.5f);
    player.SlideTo(screen->QualitySlider, 2);
    player.Tap(screen->VibrationToggle);
    EXPECT_THAT(qualities, ElementsAre(0, 2));

    RestartPlaying();
    EXPECT_NEAR(Sound::MusicVolume(), 0.25f, 0.01f);
    EXPECT_NEAR(Sound::BusVolume("UI"), 0.5f, 0.01f);
    EXPECT_EQ(Drawing::QualityLevel(), 0);
    EXPECT_EQ(BoneSolver::Quality(), 2);
    EXPECT_FALSE(Haptics::Enabled());
    screen = OpenSettings();
    EXPECT_EQ(screen->QualitySlider->Value(), 2);
    EXPECT_FALSE(screen->VibrationToggle->IsOn());

    // Fractions are cut off rather than rounded, so 2.7 becomes 2 and 0.9 becomes 0. Cutting would
    // leave -1 as it is, so that case needs the lower limit of 0.
    for (const auto& [asked, stored] : {std::pair(2.7f, 2), {-1.f, 0}, {0.9f, 0}}) {
        SettingContent::SetQuality(asked);
        EXPECT_EQ((*SettingContent::quality)->Value(), stored);
    }
}

TEST_F(ScreensTest, TheIntroTurnsOnePageForADoubleTapAndResumesAfterARestart) {
    // Has to be set before Start, or the pages would be passed over.
    skipIntro = false;
    Start();
    const Ref<FirstStartLoadingContent> first = WaitForPage();
    Review("intro_1");
    // The point is worked out once, so that the second tap lands on the same spot even though the
    // first has already begun to turn the page.
    const Vec2 next = player.PointOn(first->nextBtn);
    player.TapAt(next);
    player.TapAt(next);
    EXPECT_EQ(SavedPage(), 1);

    Restart();
    // The saved index counts the pages already turned. After the restart it is 1, so the second
    // page is shown, and tapping it stores 2. The third stores 3, and then the map loads.
    for (const int page : {2, 3}) {
        const Ref<FirstStartLoadingContent> shown = WaitForPage();
        Review("intro_" + ToText(page));
        player.Tap(shown->nextBtn);
        EXPECT_EQ(SavedPage(), page);
    }
    WaitForMap();
    EXPECT_FALSE(FindObjectOfType<FirstStartLoadingManager>());
}

TEST_F(ScreensTest, TheLoadingBarRisesUntilItIsSetFromOutside) {
    StartPlaying();
    const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel("In the way");
    const Ref<LoadingPanel> loading = UIManager::It()->LoadingPanel();
    loading->Open(false);
    loading->AutoAddProgress(2, false);
    player.Wait(1);
    // Opening the loading panel has to do away with the dialog that was already up.
    EXPECT_FALSE(dialog);
    // Half of the two seconds has passed, which fits a steady rise that ends at 0.99 instead of 1:
    // 0.99 / 2 = 0.495.
    EXPECT_NEAR(loading->sliderFg->FillAmount(), 0.495f, 0.01f);
    EXPECT_FALSE(player.CanReach(FindObjectOfType<SettingBtn>()));
    Review("loading");

    loading->SetProgress(0.999f);
    player.Wait(2);
    // The percentage is cut off, not rounded: 99.9 reads as 99%, so 100% can't appear early.
    EXPECT_EQ(loading->ProgressText->GetText(), "99%");
    EXPECT_NEAR(loading->RunAnim->Position().x, loading->sliderFg->Rectangle().ScreenRect().max.x, 1);
}

TEST_F(ScreensTest, TheLoadingPictureCoversAScreenOfAnyShape) {
    // One tall and one wide screen, each in a run of its own because the size has to be set before
    // the start. Quit ends the run before the next one begins.
    for (const Vec2 screen : {Vec2(540, 1200), Vec2(960, 540)}) {
        settings.screenSize = screen;
        StartPlaying();
        const Ref<LoadingPanel> loading = UIManager::It()->LoadingPanel();
        loading->Open(false);
        const Rect picture = loading->bg->ScreenRect();
        // If the larger of the two minima isn't above 0, neither is the other. The next check does
        // the same for the far edges with the smaller overhang, so together they cover all four
        // sides.
        EXPECT_LT(std::max(picture.min.x, picture.min.y), 0.01f);
        EXPECT_GT(std::min(picture.max.x - screen.x, picture.max.y - screen.y), -0.01f);
        Review("loading_" + ToText(screen.x));
        Quit();
    }
}

TEST_F(ScreensTest, ASelfClosingLoadOutlastsAPopupAboveIt) {
    StartPlaying();
    const Ref<LoadingPanel> loading = UIManager::It()->LoadingPanel();
    loading->Open(false);
    loading->AutoAddProgress(2, true);
    player.Wait(1);
    // A popup that opens and closes on top must not stop the progress or take the loading panel
    // with it.
    UIManager::It()->ShowPublishPanel("Meanwhile")->Close();
    // At 2.4 seconds the two-second rise is complete and the panel still stands; at 2.6 it has
    // closed itself.
    player.Wait(1.4);
    EXPECT_EQ(loading->ProgressText->GetText(), "100%");
    EXPECT_TRUE(loading->Node().ActiveSelf());
    player.Wait(0.2);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
}

TEST_F(ScreensTest, TheFeedShowsGainsOneByOneAndEndsEmpty) {
    StartPlaying();
    const Ref<PlacardContent> feed = UIManager::It()->GameControllPanel->PlacardContent;
    // The feed may have children of its own, so the end is compared with this number instead of
    // zero.
    const int children = feed->Node().ChildCount();
    feed->AddPlacard(Item("wood")->Icon, "+3", -1);
    feed->AddPlacard(Item("food")->Icon, "+1", 3);
    feed->AddPlacard("Level up");
    RunFrames(2);
    // Placards enter one after another, so the other two are still waiting.
    EXPECT_EQ(feed->items.Count(), 1);

    player.Wait(0.4);
    // An assertion, because the lines below index into the list.
    ASSERT_EQ(feed->items.Count(), 3);
    const float height = Widget::Of(*feed->items[0]).Size().y;
    // The oldest placard comes first in the list and is pushed up by one height for each newer
    // one, here two.
    EXPECT_EQ(feed->items[0]->LocalPosition(), Vec3(0, 2 * height, 0));
    // The first placard was added with quality -1, which means no quality icon; the second had 3.
    EXPECT_FALSE(feed->items[0]->GetComponent<ItemUI_mini>()->qualityIcon->Node().ActiveSelf());
    EXPECT_TRUE(feed->items[1]->GetComponent<ItemUI_mini>()->qualityIcon->Node().ActiveSelf());
    Review("feed");

    // The run is long enough for placards to expire while they slide.
    for (int i = 0; i < 40; ++i) feed->AddPlacard(Item("wood")->Icon, "+1", -1);
    player.Wait(10);
    // The count covers all placards ever added, 3 + 40, not those on show.
    EXPECT_EQ(feed->count, 43);
    EXPECT_FALSE(feed->animing);
    EXPECT_EQ(feed->Node().ChildCount(), children);
}

} // namespace
