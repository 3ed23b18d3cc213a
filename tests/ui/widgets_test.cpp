/*
 * Builds small UI scenes from JSON text, drives them by taps, setters or passing time, and reads
 * back what is shown. Show puts up a scene, At fetches a node or a component by its path, and
 * RunFrames or RunSeconds lets layouts and animations catch up before the next expectation. The
 * steps within a test build on one another, so moving one changes the numbers expected after it.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/ui/bindings.h"
#include "game/ui/indicators.h"
#include "game/ui/layouts.h"
#include "game/ui/tab_control.h"
#include "game/ui/tips.h"
#include "game/ui/ui_anim.h"
#include "support/canvas_fixture.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

using WidgetsTest = CanvasTest;

TEST_F(WidgetsTest, TabsAnswerToClicksAndArrows) {
    AddFile("templates/tab.json", R"({"Widget": {"size": 100}, "TabToggle": {"m_DisableWhenOff": ["./On"]},
                                      "children": {"On": {}}})");
    // Inactive children and plain buttons get no tab number: A is 0, B is 1 and C is 2. With
    // Hidden counted, Next would report 0 to 2.
    Show(R"("Strip": {"RowLayout": {}, "TabControl": {"m_PreviousButton": "./Back", "m_NextButton": "./Next"},
                "children": {
                    "Back": {"Widget": {"size": 100}, "Button": {}},
                    "A": {"from": "templates/tab"}, "Hidden": {"from": "templates/tab", "active": false},
                    "B": {"from": "templates/tab"}, "C": {"from": "templates/tab"},
                    "Next": {"Widget": {"size": 100}, "Button": {}}}})");
    const Ref<TabControl> strip = At<TabControl>("Strip");
    strip->Initialize(true);
    EXPECT_TRUE(IsShown("Strip/A/On"));
    EXPECT_FALSE(IsShown("Strip/Back"));

    List<std::pair<int, int>> changes;
    strip->OnTabChange.Add([&](int from, int to) { changes.emplace_back(from, to); });
    player.Tap(At("Strip/Next"));
    player.Tap(At("Strip/B"));
    player.Tap(At("Strip/C"));
    // There is no tab 5, so this must neither report a change nor put out C, the last tab.
    strip->SetTabOn(5, true);
    EXPECT_FALSE(strip->NextTab());

    EXPECT_THAT(changes, ElementsAre(Pair(0, 1), Pair(1, 1), Pair(1, 2)));
    EXPECT_FALSE(IsShown("Strip/A/On") || IsShown("Strip/B/On") || IsShown("Strip/Next"));
    EXPECT_TRUE(IsShown("Strip/C/On") && IsShown("Strip/Back"));
}

TEST_F(WidgetsTest, ATabShowsADotForEachPageAndLightsOne) {
    Show(R"("Tab": {"TabToggle": {"m_PageIcons": ["./A", "./B"]},
                    "children": {"A": {"Image": {}}, "B": {"Image": {}}}})");
    const Ref<TabToggle> tab = At<TabToggle>("Tab");
    tab->SetPageCount(1);
    EXPECT_TRUE(IsShown("Tab/A") && !IsShown("Tab/B"));

    tab->SetPageCount(3);
    tab->SetPageIndex(1);
    // Three pages want a third icon. The shortage is logged once, and the two icons that exist
    // still work.
    EXPECT_EQ(Logged("There are not enough page icons available."), 1);
    EXPECT_EQ(At<Image>("Tab/A")->GetColor(), tab->m_ColorOff);
    EXPECT_EQ(At<Image>("Tab/B")->GetColor(), tab->m_ColorOn);
}

TEST_F(WidgetsTest, BadgesAddUpThroughTheirParents) {
    Show(R"("Top": {"RedPoint": {}}, "Sum": {"RedPoint": {"ParentPoint": "../Top"}},
            "A": {"RedPoint": {"ParentPoint": "../Sum"}}, "B": {"RedPoint": {"ParentPoint": "../Sum"}})");
    At<RedPoint>("A")->SetCount(2);
    // The same count again must not add up: A stays at 2, and Top gets 2 + 1.
    At<RedPoint>("A")->SetCount(2);
    At<RedPoint>("B")->SetCount(1);
    EXPECT_EQ(At<RedPoint>("Top")->count, 3);

    At<RedPoint>("A")->Hide();
    EXPECT_TRUE(!IsShown("A") && IsShown("Sum"));
    At<RedPoint>("B")->Hide();
    EXPECT_FALSE(IsShown("Top"));
}

TEST_F(WidgetsTest, AProgressBarWritesItsValue) {
    Show(R"("Bar": {"Image": {}, "ProgressBar": {"progressImg": ".", "valueText": "./Value"},
                    "children": {"Value": {"Text": {}}}})");
    const Ref<ProgressBar> bar = At<ProgressBar>("Bar");
    const auto shown = [&](float value, float most) {
        bar->SetProgress(value, most);
        return std::pair(bar->progressImg->FillAmount(), bar->valueText->GetText());
    };
    // A value over the maximum fills the bar, and 0 of 0 must come out as empty instead of as a
    // division by zero.
    EXPECT_THAT(shown(15, 10), Pair(1, "100.0%"));
    EXPECT_THAT(shown(0, 0), Pair(0, "0.0%"));
    bar->vsType = ProgressBar::ValueShowType::detail;
    EXPECT_THAT(shown(2.5f, 10), Pair(0.25f, "2.5/10"));
}

TEST_F(WidgetsTest, TheTextFitterFindsTheLargestSizeThatFits) {
    Show(R"("Words": {"Widget": {"size": [900, 10]}, "Text": "a\nb\nc",
                      "TextSizeFitter": {"fitHeight": true, "m_VerticalRange": [60, 100],
                                         "m_VerticalRangeMaxedChangeFontSize": true}},
            "Mute": {"TextSizeFitter": {}})");
    EXPECT_FALSE(At<TextSizeFitter>("Mute"));

    // A line is 1.2 sizes high.
    const Ref<Text> text = At<Text>("Words");
    // Three lines share a height of 100, and 100 / (3 * 1.2) = 27.8 is cut to 27.
    EXPECT_EQ(text->FontSize(), 27);

    text->SetText("a");
    RunFrames();
    EXPECT_EQ(text->FontSize(), 40);
    // One line at size 40 is 48 high, so the lower end of the range sets the height.
    EXPECT_EQ(At("Words")->Size().y, 60);

    text->SetText(std::string(200, '\n') + "a");
    RunFrames();
    // 201 lines are 241 high even at size 1, yet the size must not reach 0 and the height stops at
    // 100.
    EXPECT_EQ(text->FontSize(), 1);
    EXPECT_EQ(At("Words")->Size().y, 100);
}

TEST_F(WidgetsTest, TheFlexibleGridSharesOutItsRoom) {
    Show(R"("Empty": {"FlexibleGridLayout": {}},
            "Grid": {"Widget": {"size": [300, 320]}, "FlexibleGridLayout": {"spacing": 10}, "children": {
                "Off": {"active": false}, "A": {}, "B": {}, "C": {}, "D": {}}})");
    const Ref<FlexibleGridLayout> grid = At<FlexibleGridLayout>("Grid");
    // Off counts too: five children make a grid of 3 by 3. Cells are (300 - 20) / 3 = 93.33 wide
    // and (320 - 20) / 3 = 100 high, so the rows lie 110 apart.
    EXPECT_NEAR(At("Grid/D")->Size().x, 93.33f, 0.01f);
    EXPECT_NEAR(At("Grid/A")->Position().y - At("Grid/D")->Position().y, 110, 0.01f);

    grid->fitType = FlexibleGridLayout::FitType::FixedCols;
    grid->columns = 2;
    grid->MeasureHorizontal();
    EXPECT_EQ(grid->rows, 3);
    EXPECT_EQ(At("Grid/D")->Size().x, 145);
}

TEST_F(WidgetsTest, AFlexibleGridFollowsTheRoomThatALayoutGivesIt) {
    Show(R"("Column": {"Widget": {"size": [600, 500]}, "ColumnLayout": {"padding": 50}, "children": {
                "Head": {"Widget": {"size": 100}},
                "Grid": {"Widget": {"grow": 1}, "FlexibleGridLayout": {}, "children": {"A": {}, "B": {}}}}})");
    // The padding and Head leave the grid 500 by 300, and its two children get cells of a 2 by 2
    // grid.
    EXPECT_EQ(At("Column/Grid/B")->Size(), Vec2(250, 150));
}

class SliderGroupTest : public CanvasTest {
protected:
    // The group stays inactive until its list is filled, so that it starts with its sliders. The
    // values and the remainder then share the total: 2, 3 and 0 leave 5 of 10.
    void ShowSliders(const List<float>& values) {
        Show(R"("Group": {"SliderGroup": {}, "active": false})");
        group = At<SliderGroup>("Group");
        for (const float value : values) {
            const Ref<Slider> slider = SceneObject::Create("Slider", group->Node())->AddComponent<Slider>();
            slider->SetMaxValue(10);
            slider->SetValue(value);
            group->sliders.push_back(slider);
        }
        group->SetActive(true);
        RunFrames();
        group->ResetTotal(10);
    }

    /// The values after the move, and then the remainder.
    List<float> Move(int index, float value) const {
        group->sliders[index]->SetValue(value);
        List<float> state;
        for (const Ref<Slider>& slider : group->sliders) state.push_back(slider->Value());
        state.push_back(group->leftCount());
        return state;
    }

    Ref<SliderGroup> group;
};

TEST_F(SliderGroupTest, RaisingTakesFromTheRemainderAndThenFromOthersInTurn) {
    ShowSliders({2, 3, 0});
    // The remainder goes from 5 to 1, then gives its last 1 while the second slider gives 2.
    // Points set free by lowering go to the other sliders before the remainder: 2 bring the second
    // back to 3, and the next one goes to the third.
    EXPECT_THAT(Move(0, 6), ElementsAre(6, 3, 0, 1));
    EXPECT_THAT(Move(0, 9), ElementsAre(9, 1, 0, 0));
    EXPECT_THAT(Move(0, 7), ElementsAre(7, 3, 0, 0));
    EXPECT_THAT(Move(0, 6), ElementsAre(6, 3, 1, 0));
}

TEST_F(SliderGroupTest, ASliderOnItsOwnGivesToTheRemainder) {
    ShowSliders({6});
    EXPECT_THAT(Move(0, 2), ElementsAre(2, 8));
}

TEST_F(WidgetsTest, BoundValuesFollowTheirWidgets) {
    Show(R"("Switch": {"Widget": {"size": 100}, "Toggle": {}}, "Label": {"Text": {}})");
    BindTextData<int> level("level", At<Text>("Label"), "Lv.{0}");
    level.SetValue(7);
    EXPECT_EQ(At<Text>("Label")->GetText(), "Lv.7");

    BindToggleData bound("flag", At<Toggle>("Switch"), true);
    // Shares the stored value with the binding above through the key, without a widget of its own.
    BindToggleData loose("flag", nullptr, true);
    int notices = 0;
    bound.AddObserver([&](const EventArgs&) { ++notices; });
    // The default is true already, so nobody is told. The tap and the change through the other
    // binding make the two notices.
    bound.SetValue(true);
    EXPECT_EQ(notices, 0);
    player.Tap(At("Switch"));
    EXPECT_FALSE(bound.Value());
    loose.SetValue(true);
    EXPECT_EQ(notices, 2);
}

TEST_F(WidgetsTest, AButtonShrinksWhileHeldAndTellsALongPress) {
    Show(R"("Key": {"Widget": {"size": 200}, "Button": {}})");
    const Ref<Button> key = At<Button>("Key");
    int longPresses = 0;
    UIButtonHelper::AddButtonAnim(key, key->Node());
    UIButtonHelper::AddLongPressFunction(key, 1, [&] { ++longPresses; });

    for (const double seconds : {0.5, 1.1}) {
        player.Press(key);
        player.Wait(seconds);
        EXPECT_EQ(key->Node().LocalScale(), Vec3(0.95f, 0.95f, 1));
        player.Release();
        player.Wait(1);
        EXPECT_EQ(key->Node().LocalScale(), Vec3(1));
        // The count runs over both rounds, and only the hold of 1.1 s passes the limit of 1 s.
        EXPECT_EQ(longPresses, seconds > 1 ? 1 : 0);
    }
}

TEST_F(WidgetsTest, ASequencePlaysInRealTimeAndRewindsBeforeItPlaysAgain) {
    Show(R"("Sign": {"SequenceMgr": {},
                     "TweenAnimation": {"value": 3, "delay": 0.5, "duration": 1, "ease": "Linear"},
                     "TweenAnimation#2": {"enabled": false, "value": 9, "duration": 2}})");
    Time::SetScale(0);
    const Ref<SequenceMgr> sequence = At<SequenceMgr>("Sign");
    const auto scaleAfter = [&](double seconds) {
        RunSeconds(seconds);
        return sequence->Node().LocalScale().x;
    };
    // The disabled tween still counts for the length, 2 against 0.5 + 1, but it does not move the
    // scale.
    EXPECT_EQ(sequence->duration(), 2);
    EXPECT_EQ(scaleAfter(1.6), 3);

    sequence->Play();
    EXPECT_EQ(scaleAfter(0.05), 1);
    EXPECT_NEAR(scaleAfter(1.05), 2, 0.1f);
    sequence->SetActive(false);
    EXPECT_EQ(scaleAfter(0.05), 1);
    sequence->SetActive(true);
    // Activating starts over: after the delay of 0.5 s, half of the rise from 1 to 3 is done.
    EXPECT_NEAR(scaleAfter(1), 2, 0.1f);
}

TEST_F(WidgetsTest, BouncesPlayWhilePausedButTheShakeWaitsForGameTime) {
    Show(
        R"("Once": {"scale": 2, "CanvasGroup": {}}, "Ever": {"CanvasGroup": {}}, "Shaken": {"CanvasGroup": {}})");
    Time::SetScale(0);
    UIAnim::DoShowNotifyAnim2(At<CanvasGroup>("Once"));
    const Tween endless = UIAnim::DoShowNotifyAnim1(At<CanvasGroup>("Ever"), true, 3);
    const Tween shake = UIAnim::PlayPopupTipEffect(At<CanvasGroup>("Shaken"), 1);
    RunSeconds(0.4);
    EXPECT_NEAR(At("Once")->Node().LocalScale().x, 2.3f, 0.05f);
    RunSeconds(1.5);
    EXPECT_EQ(At("Once")->Node().LocalScale(), Vec3(2));
    EXPECT_EQ(At("Ever")->Node().LocalScale(), Vec3(1));
    RunSeconds(10);
    EXPECT_TRUE(endless.IsPlaying());

    Time::SetScale(1);
    const auto tiltAfter = [&](double seconds) {
        RunSeconds(seconds);
        return Angle(At("Shaken")->Frame().up, Vec2(0, 1));
    };
    // The 11.9 s with game time stopped did not count. The shake starts about 5 s after game time
    // resumes and is over about a second later.
    EXPECT_EQ(tiltAfter(4.9), 0);
    EXPECT_GT(tiltAfter(0.13), 1);
    EXPECT_NEAR(tiltAfter(1), 0, 0.1f);
    EXPECT_FALSE(shake.IsAlive());
}

TEST_F(WidgetsTest, ATipLineShownAgainStartsOver) {
    Show(R"("Tip": {"Widget": {"size": 100}, "CanvasGroup": {}, "Text": "",
                    "ScreenTipsItem": {"CG": ".", "TipsT": "."}})");
    const Ref<ScreenTipsItem> tip = At<ScreenTipsItem>("Tip");
    tip->Show("First", Colors::Red);
    RunSeconds(2.5);
    EXPECT_EQ(tip->Node().LocalPosition().y, 600);

    tip->Show("Second", Colors::Green);
    EXPECT_EQ(tip->Node().LocalPosition().y, 400);
    // A run is hidden by 3.1 s, so the first, already 2.5 s old, would be gone 1.9 s from here if
    // it still ran.
    RunSeconds(1.9);
    EXPECT_TRUE(IsShown("Tip") && tip->CG->Alpha() == 1);
    RunSeconds(1.2);
    EXPECT_FALSE(IsShown("Tip"));
}

} // namespace
