/*
 * Checks the engine's UI by building small scenes from content text and reading back what a player
 * would meet: rectangles, painted items, reported mistakes and callbacks. A test shows its scene,
 * changes it through widgets or the simulated player's fingers, runs frames where layout or input
 * must settle, then compares. Coordinates start at the bottom left with y upward, and the scenes
 * written here open on a canvas of 1000 by 2000, so a widget without an anchor is centred on (500,
 * 1000). Listeners append to one shared list, which makes their order testable as well as their
 * number.
 */
#include <gmock/gmock.h>

#include "engine/base/build_info.h"
#include "engine/content/content.h"
#include "engine/render/overlay.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "support/canvas_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Compares the two corners separately, each within a distance of 0.01, because scaling and
// scrolling can leave small rounding errors.
MATCHER_P4(IsRect, left, bottom, right, top, "") {
    *result_listener << "is " << arg.min.x << " " << arg.min.y << " " << arg.max.x << " " << arg.max.y;
    return Distance(arg.min, Vec2(left, bottom)) < 0.01f && Distance(arg.max, Vec2(right, top)) < 0.01f;
}

class UiTest : public CanvasTest {
protected:
    Rect RectOf(std::string_view path) const { return At(path)->ScreenRect(); }

    void CountClicks(std::string_view path) {
        // The path is copied into the listener, since the view passed in may point at text that is
        // gone by the time of a click.
        At<Button>(path)->onClick.Add([this, name = std::string(path)] { heard.push_back(name); });
    }

    static Overlay Painted() {
        Overlay overlay;
        // Raising the event by hand lets its listeners fill this empty overlay, so a test can
        // inspect the items and vertices themselves.
        Overlay::OnPaint().Raise(overlay);
        return overlay;
    }

    // What the listeners heard, oldest first. GoogleTest builds a new fixture for each test, so
    // the list starts empty every time.
    List<std::string> heard;
};

TEST_F(UiTest, AnchorsFollowTheScreen) {
    Show(R"("Corner": {"Widget": {"anchor": "top-right", "size": 100, "margins": 20}},
            "Bar": {"Widget": {"anchor": "bottom-stretch", "size": [0, 200], "margins": [10, 0]},
                    "children": {"Plain": {"children": {"Full": {"Image": {}}}}}},
            "Middle": {"Widget": {"size": [200, 100], "position": [0, 300]}})");
    EXPECT_THAT(RectOf("Corner"), IsRect(880, 1880, 980, 1980));
    // Full and Plain give no placement of their own and so fill their parent, which makes this the
    // rectangle of Bar.
    EXPECT_THAT(RectOf("Bar/Plain/Full"), IsRect(10, 0, 990, 200));
    EXPECT_EQ(At("Middle")->Position(), Vec3(500, 1300, 0));

    Application::SetScreenSize({800, 500});
    RunFrames();
    // The height decides the scale here: 500 / 2000 = 0.25, so the box of 100 shrinks to 25 and
    // its margin of 20 to 5.
    EXPECT_THAT(RectOf("Corner"), IsRect(770, 470, 795, 495));
    EXPECT_THAT(RectOf("Bar/Plain/Full"), IsRect(2.5f, 0, 797.5f, 50));

    // With match 0 the width decides: the scale is 800 / 1000 = 0.8 and the canvas becomes 500 /
    // 0.8 = 625 high. No frame runs in between, so the size has to be current at once.
    root->GetComponent<CanvasScaler>()->SetMatch(0);
    EXPECT_EQ(Widget::Of(*root).Size(), Vec2(1000, 625));
}

TEST_F(UiTest, TheObjectsPositionAndTheAnchoredOneStayInStep) {
    Show(
        R"("Box": {"Widget": {"size": 400}}, "Dot": {"Widget": {"anchor": "bottom-left", "size": 10, "position": 5}})");
    const Ref<Widget> dot = At("Dot");
    // The box spans 300 to 700 across and 800 to 1200 upward, so a copy kept 5 from its
    // bottom-left corner lands on (305, 805).
    EXPECT_EQ(Instantiate(dot, root->Find("Box"))->Position(), Vec3(305, 805, 0));

    dot->Node().SetPosition({100, 200, 7});
    EXPECT_EQ(dot->AnchoredPosition(), Vec2(100, 200));
    EXPECT_EQ(Instantiate(dot, root)->AnchoredPosition(), Vec2(100, 200));

    // The new parent must not move the dot on screen, so its offset from the box's corner becomes
    // (100 - 300, 200 - 800) = (-200, -600).
    dot->Node().SetParent(root->Find("Box"));
    EXPECT_EQ(dot->Position(), Vec3(100, 200, 7));
    // Growing by 200 around its centre moves the box's left edge from 300 to 200, and the dot
    // follows its anchor from x 100 to 0.
    At("Box")->SetSize({600, 400});
    EXPECT_EQ(dot->Position(), Vec3(0, 200, 7));

    // Keeping the local pose carries the offset of (-200, -600) over to the root, whose corner is
    // the origin.
    dot->Node().SetParent(root, Keep::LocalPose);
    EXPECT_EQ(dot->Position(), Vec3(-200, -600, 7));
}

TEST_F(UiTest, MistakesInPlacementAreReported) {
    try {
        Show(
            R"("A": {"Widget": {"anchor": "topleft"}}, "B": {"Widget": {"anchor": "top-stretch", "size": 90}})");
        FAIL();
    } catch (const ContentError& error) {
        // One exception lists both mistakes, so reading has to go on after the first. The misspelt
        // anchor is answered with the right spelling, the single number as size of a stretched
        // widget with a mention of margins.
        EXPECT_THAT(error.mistakes, ElementsAre(HasSubstr("top-left"), HasSubstr("margins")));
    }
}

// A column whose height comes from its children. Inside the padding 400 units remain: eight
// letters of 50 fit a line, so Body takes two lines of 60; Row takes 80 from its icon; the three
// cells take two rows, 50 + 20 + 50 = 120. With padding and spacing that makes 10 + 120 + 20 + 80
// + 20 + 120 + 10 = 380.
constexpr const char* Dialog = R"("Dialog": {
    "Widget": {"anchor": "top-left", "size": [420, 0]},
    "ColumnLayout": {"padding": 10, "spacing": 20}, "SizeFitter": {"fitHeight": true},
    "children": {
        "Body": {"Text": {"text": "一二三四五六七八九十", "fontSize": 50}},
        "Row": {"RowLayout": {"spacing": 10}, "children": {
            "Icon": {"Widget": {"size": [90, 80]}}, "Rest": {"Widget": {"grow": 1}}}},
        "Grid": {"GridLayout": {"cellSize": [190, 50], "spacing": 20}, "children": {"A": {}, "B": {}, "C": {}}},
        "Badge": {"Widget": {"anchor": "top-right", "size": 10, "ignoreLayout": true}}}})";

TEST_F(UiTest, NestedLayoutsSettleInOneFrame) {
    Show(Dialog);
    EXPECT_THAT(RectOf("Dialog"), IsRect(0, 1620, 420, 2000));
    EXPECT_THAT(RectOf("Dialog/Body"), IsRect(10, 1870, 410, 1990));
    // Rest grows into what the icon and the spacing leave, from 10 + 90 + 10 = 110 to the padding
    // at 410.
    EXPECT_THAT(RectOf("Dialog/Row/Rest"), IsRect(110, 1770, 410, 1850));
    EXPECT_THAT(RectOf("Dialog/Grid/C"), IsRect(10, 1630, 200, 1680));
    EXPECT_THAT(RectOf("Dialog/Badge"), IsRect(410, 1990, 420, 2000));

    // With 900 units inside, Body fits one line and the cells one row. The hidden Row drops out
    // together with its spacing, which leaves 10 + 60 + 20 + 50 + 10 = 150.
    At("Dialog")->SetSizeDelta(At("Dialog")->SizeDelta() + Vec2(500, 0));
    root->Find("Dialog/Row")->SetActive(false);
    RunFrames();
    EXPECT_THAT(RectOf("Dialog"), IsRect(0, 1850, 920, 2000));

    At<Text>("Dialog/Body")->SetText("一\n二\n三");
    // The preferred height must answer for the new text before any frame has run: three lines of
    // 60.
    EXPECT_FLOAT_EQ(At<Text>("Dialog/Body")->PreferredHeight(), 180);
    Destroy(root->Find("Dialog/Grid"));
    RunFrames(2);
    EXPECT_THAT(RectOf("Dialog"), IsRect(0, 1800, 920, 2000));
}

TEST_F(UiTest, OnlyChangesOfSizeOrContentCauseLayout) {
    Show(Dialog);
    const int before = Layout::RebuildCount();
    At("Dialog")->Node().SetPosition({300, 900, 0});
    At("Dialog")->Node().SetLocalScale(Vec3(2));
    At("Dialog")->SetAnchoredPosition({5, 5});
    // The text is the one already shown, so there is nothing to lay out again.
    At<Text>("Dialog/Body")->SetText("一二三四五六七八九十");
    RunFrames(3);
    EXPECT_EQ(Layout::RebuildCount(), before);

    // Two changes made before the next frame have to share a single rebuild.
    At<Text>("Dialog/Body")->SetText("一");
    At("Dialog/Row/Icon")->SetSize({10, 10});
    RunFrames(3);
    EXPECT_EQ(Layout::RebuildCount(), before + 1);
}

TEST_F(UiTest, OnlyVisibleTextsThatDoNotFitOverflow) {
    Show(R"("Long": {"Widget": {"size": [200, 44]}, "Text": "Far too many words"},
            "Word": {"Widget": {"size": [100, 400]}, "Text": "Unbreakable"},
            "Snug": {"Widget": {"size": [200, 44]}, "Text": "Few"},
            "Point": {"Widget": {"anchor": "center"}, "Text": "Grows from a point"},
            "Shrunk": {"Widget": {"size": [200, 44]}, "Text": {"text": "Far too many words", "shrinkToFit": true}},
            "Faded": {"Widget": {"size": 9}, "Text": "Unseen", "CanvasGroup": {"alpha": 0}})");
    // Point has no size of its own to exceed, Shrunk reduces its letters until they fit, and Faded
    // cannot be seen, so none of them is reported.
    EXPECT_THAT(OverflowingTexts(), ElementsAre(HasSubstr("Long"), HasSubstr("Word")));
    EXPECT_TRUE(ScreenShows("Few"));
    EXPECT_FALSE(ScreenShows("Unseen"));
}

TEST_F(UiTest, PaintsBackToFrontWithFadesFillsAndClips) {
    Show(
        R"("Window": {"Widget": {"anchor": "bottom-left", "size": 100}, "Mask": {}, "CanvasGroup": {"alpha": 0.5},
                "children": {"Bar": {"Image": {"fillAmount": 0.25}},
                             "Away": {"Widget": {"size": 10, "position": 300}, "Image": {}}}},
            "Label": {"Text": "A"})");
    const Overlay overlay = Painted();
    // Away lies at 300, wholly outside the masked window of 100, and must not be painted at all.
    ASSERT_EQ(overlay.Items().size(), 2);
    const Overlay::Item& bar = overlay.Items()[0];
    EXPECT_EQ(bar.paint.tint.a, 0.5f);
    EXPECT_EQ(bar.clip, (Rect{{0, 0}, {100, 100}}));
    // Bar is the first item, so its vertices start at index 0. A quarter of 100 is filled, which
    // allows only 0 and 25 for x.
    for (int i = 0; i < bar.vertexCount; ++i)
        EXPECT_THAT(overlay.Vertices()[i].position.x, testing::AnyOf(0, 25));
    EXPECT_TRUE(std::holds_alternative<GlyphImage>(overlay.Items()[1].image));
    EXPECT_FALSE(overlay.Items()[1].clip);
}

TEST_F(UiTest, TheFrontmostBlockerTakesTheFinger) {
    Show(R"("Ok": {"Widget": {"size": 200}, "Image": {}, "Button": {}, "children": {"Icon": {"Image": {}}}},
            "Caption": {"Text": "Texts let fingers through"},
            "Shade": {"active": false, "Image": {}, "CanvasGroup": {"alpha": 0}})");
    CountClicks("Ok");
    // Icon covers the button and has none itself, so the press must pass up to its parent.
    player.Press(At("Ok"));
    EXPECT_EQ(At<Image>("Ok")->ShownColor(), At<Button>("Ok")->pressedColor);
    player.Release();
    EXPECT_EQ(heard.Count(), 1);

    // Ok spans 400 to 600, so a drag by 300 ends outside it wherever the press landed, and the
    // release is no click.
    player.Press(At("Ok"));
    player.DragBy({300, 0});
    player.Release();
    // Shade takes the finger although its alpha is 0: being invisible does not let pointers
    // through, only blocksPointers does.
    root->Find("Shade")->SetActive(true);
    EXPECT_EQ(player.Obstacle(At("Ok")), "ui/Ok is covered by ui/Shade");
    EXPECT_ANY_THROW(player.Tap(At("Ok")));
    // Tap refuses a covered target, so the bare point is pressed as well to show that the button
    // stays silent.
    player.TapAt({500, 1000});
    EXPECT_EQ(heard.Count(), 1);

    At<CanvasGroup>("Shade")->blocksPointers = false;
    player.Tap(At("Ok"));
    EXPECT_EQ(heard.Count(), 2);
}

TEST_F(UiTest, ALockedGroupStopsButtonsButNotOtherListenersWhoKeepTheirFinger) {
    Show(R"("Hud": {"CanvasGroup": {"alpha": 0, "interactable": false}, "children": {
                "Ok": {"Widget": {"size": 200}, "Button": {}},
                "Stick": {"Widget": {"anchor": "bottom-left", "size": 200}, "EventTrigger": {}}}})");
    CountClicks("Hud/Ok");
    const Ref<EventTrigger> stick = At<EventTrigger>("Hud/Stick");
    stick->onDown.Add([this](const PointerEvent&) { heard.push_back("down"); });
    stick->onDrag.Add(
        [this](const PointerEvent& event) { heard.push_back("drag " + ToText(event.delta.x)); });
    stick->onExit.Add([this](const PointerEvent&) { heard.push_back("exit"); });
    stick->onUp.Add([this](const PointerEvent&) { heard.push_back("up"); });
    stick->onClick.Add([this](const PointerEvent&) { heard.push_back("click"); });

    player.TapAt({500, 1000});
    player.PressAt({100, 100});
    player.MoveTo({101, 100});
    // The stick spans 0 to 200 and keeps hearing the finger outside: first the exit, then the drag
    // by 500 - 101 = 399.
    player.MoveTo({500, 1000});
    // Even when switched off in mid-touch the stick must get its up, or it would stay held down.
    stick->SetActive(false);
    player.Release();
    EXPECT_THAT(heard, ElementsAre("down", "drag 1", "exit", "drag 399", "up"));
}

// The rows are 400 + 2900 + 100 = 3400 high in a view of 400, so the list can scroll by 3000.
constexpr const char* ListAndButton = R"(
    "List": {"Widget": {"size": 400}, "ScrollView": {}, "children": {"Rows": {
        "Widget": {"anchor": "top-stretch"}, "ColumnLayout": {}, "SizeFitter": {"fitHeight": true}, "children": {
            "First": {"Widget": {"size": [0, 400]}, "Button": {}},
            "Gap": {"Widget": {"size": [0, 2900]}},
            "Last": {"Widget": {"size": [0, 100]}, "Button": {}}}}}},
    "Side": {"Widget": {"anchor": "left", "size": 100}, "Button": {}})";

TEST_F(UiTest, ADragScrollsWithoutClickingWhileASecondFingerWorksAButton) {
    Show(ListAndButton);
    CountClicks("List/Rows/First");
    CountClicks("Side");
    player.Press(At("List/Rows/First"));
    player.DragBy({0, 60});
    player.Tap(At("Side"));
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::PrimaryReleased());
    player.DragBy({30, 60});
    // Holding still before the release takes the speed out of the drag, so the list stays at 60 +
    // 60 = 120 instead of gliding on.
    player.Wait(0.5);
    player.Release();
    EXPECT_TRUE(Input::PrimaryReleased());
    player.Wait(0.5);
    EXPECT_THAT(heard, ElementsAre("Side"));
    EXPECT_LT(Distance(At("List/Rows")->AnchoredPosition(), {0, 120}), 0.01f);

    // A move of 5 is too short to count as a drag, so the button is clicked.
    player.Swipe(At("List/Rows/First"), {0, 5});
    EXPECT_THAT(heard, ElementsAre("Side", "List/Rows/First"));
}

TEST_F(UiTest, AListGlidesWhilePausedAndStopsAtItsEnds) {
    Show(ListAndButton);
    const Ref<ScrollView> list = At<ScrollView>("List");
    // Game time stands still from here on, so the glide must not depend on it.
    Time::SetScale(0);
    player.Swipe(list, {0, 150});
    player.Wait(4);
    const float rested = At("List/Rows")->AnchoredPosition().y;
    // The finger moves only 150; the rest of the way is glide.
    EXPECT_GT(rested, 400);
    player.Wait(1);
    EXPECT_EQ(At("List/Rows")->AnchoredPosition().y, rested);

    EXPECT_FALSE(player.CanReach(At("List/Rows/Last")));
    player.ScrollTo(At("List/Rows/Last"));
    EXPECT_NEAR(list->VerticalPosition(), 0, 1e-4);
    // Position 1 is the top and 0 the end: (1 - 0.75) * 3000 = 750.
    list->SetVerticalPosition(0.75f);
    EXPECT_NEAR(At("List/Rows")->AnchoredPosition().y, 750, 0.01);

    // Only Last remains, and its 100 units are less than the view, so the rows must return to the
    // top edge at 1200.
    root->Find("List/Rows/Gap")->SetActive(false);
    root->Find("List/Rows/First")->SetActive(false);
    RunFrames(2);
    EXPECT_THAT(RectOf("List/Rows"), IsRect(300, 1100, 700, 1200));
}

TEST_F(UiTest, TogglesOfAGroupExcludeEachOther) {
    Show(R"("Tabs": {"ToggleGroup": {}, "RowLayout": {}, "children": {
                "A": {"Widget": {"size": 100}, "Image": {}, "Toggle": {"isOn": true, "graphic": "./Mark"},
                      "children": {"Mark": {"Image": {}}}},
                "B": {"Widget": {"size": 100}, "Toggle": {}}}})");
    for (const std::string name : {"A", "B"}) {
        At<Toggle>("Tabs/" + name)->onValueChanged.Add([this, name](bool on) {
            heard.push_back(name + ToText(on));
        });
    }
    // A is already on, and tapping it must not leave the group with no toggle on.
    player.Tap(At("Tabs/A"));
    EXPECT_THAT(heard, IsEmpty());
    player.Tap(At("Tabs/B"));
    EXPECT_EQ(At<Image>("Tabs/A/Mark")->ShownColor().a, 0);
    // The group must hold on an inactive tree too. In both changes the old toggle reports before
    // the new one.
    root->SetActive(false);
    At<Toggle>("Tabs/A")->SetOn(true);
    EXPECT_THAT(heard, ElementsAre("AFalse", "BTrue", "BFalse", "ATrue"));
}

TEST_F(UiTest, ASliderFollowsTheFingerWithinItsRange) {
    Show(R"("Count": {"Widget": {"size": [400, 40]},
                "Slider": {"fill": "./Fill", "handle": "./Handle", "maxValue": 8, "value": 2},
                "children": {"Fill": {"Widget": {}}, "Handle": {"Widget": {"size": 60}, "Image": {}}}})");
    const Ref<Slider> slider = At<Slider>("Count");
    slider->onValueChanged.Add([this](float value) { heard.push_back(ToText(value)); });
    // The handle is centred on 300 + 2 / 8 * 400 = 400 and is 60 wide, so 420 touches it off its
    // centre. That must not change the value, or one more entry would be heard.
    player.TapAt({420, 1000});
    player.SlideTo(slider, 3.5f);
    EXPECT_THAT(RectOf("Count/Fill"), IsRect(300, 980, 475, 1020));
    player.Swipe(At("Count/Handle"), {900, 300}, 0);
    // The value is 8 after the swipe, so the lower maximum pulls it down to 5 and is heard. The
    // silent -1 is held at 0, which centres the handle on the left end at 300.
    slider->SetMaxValue(5);
    slider->SetValueWithoutNotify(-1);
    EXPECT_THAT(heard, ElementsAre("3.5", "8", "5"));
    EXPECT_THAT(RectOf("Count/Handle"), IsRect(270, 970, 330, 1030));
}

TEST_F(UiTest, TheShowcaseFitsAndWorksOnEveryScreen) {
    settings.contentDir = BuildInfo::SourceDir() + "/tests/engine/showcase";
    Start();
    root = FindObject("Widgets");
    for (const Vec2 screen : {Vec2(540, 960), Vec2(1080, 1920), Vec2(800, 600)}) {
        Application::SetScreenSize(screen);
        RunFrames();
        EXPECT_THAT(OverflowingTexts(), IsEmpty());
        player.Tap(At("Panel/Buttons/Hide"));
        EXPECT_FALSE(ScreenShows("250"));
        // Showing the panel again also gives the next screen the same starting state.
        player.Tap(At("Panel/Buttons/Show"));
        EXPECT_TRUE(ScreenShows("250"));
    }
}

TEST_F(UiTest, AKeyGoesDownAndUpForOneFrameEach) {
    Show("");
    const auto afterFrame = [this] {
        RunFrames();
        return std::array{Input::KeyDown(KeyCode::L), Input::KeyHeld(KeyCode::L), Input::KeyUp(KeyCode::L)};
    };
    Input::PushKey(KeyCode::L, true);
    EXPECT_THAT(afterFrame(), ElementsAre(true, true, false));
    // A repeated press of a key that is still held must not count as going down again.
    Input::PushKey(KeyCode::L, true);
    EXPECT_THAT(afterFrame(), ElementsAre(false, true, false));
    Input::PushKey(KeyCode::L, false);
    EXPECT_THAT(afterFrame(), ElementsAre(false, false, true));
    EXPECT_THAT(afterFrame(), ElementsAre(false, false, false));
}

} // namespace
