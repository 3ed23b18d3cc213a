/*
 * Exercises the stack of popup panels: opening, closing, resurfacing, delayed buttons and pausing.
 * Panels come from one JSON template, and a subclass notes refreshes and closes in a shared list,
 * whose order is what most stack tests compare. The stack is static state of the panel class, so
 * tests reach it directly as well as through taps. The timing tests run with the game's time scale
 * at zero, to prove that delays and animations use real time.
 */
#include <gmock/gmock.h>

#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_anim.h"
#include "support/canvas_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

PerRun<List<std::string>> calls;

/// Notes what the stack does to it.
class NotingPanel final : public PopupPanel {
public:
    void RefreshView() override { calls->push_back("refresh " + Name()); }
    void Close() override {
        // Noted before the base call, because closing may refresh another panel and that entry has
        // to come second.
        calls->push_back("close " + Name());
        PopupPanel::Close();
    }
};

class PopupTest : public CanvasTest {
protected:
    void SetUp() override {
        AddFile("templates/panel.json", R"({
            "active": false, "CanvasGroup": {},
            "NotingPanel": {"CG": ".", "showAnimType": "ScaleAll", "ExitBtns": ["./Exit"]},
            "children": {
                "Exit": {"Widget": {"size": 100}, "Button": {}},
                "Ok": {"Widget": {"size": 100, "position": [0, 200]}, "Button": {}, "Text": "OK"}}})");
        // "Held" replaces the noting class with CommonPopupPanel, so its calls do not appear in
        // the list. "Once" is destroyed on closing.
        Show(R"("A": {"from": "templates/panel"}, "B": {"from": "templates/panel"},
                "C": {"from": "templates/panel"},
                "Once": {"from": "templates/panel", "NotingPanel": {"closeType": "Destroy"}},
                "Held": {"from": "templates/panel",
                         "NotingPanel": {"class": "CommonPopupPanel", "minShowTime": 2, "FuncBtn": "./Ok"}})");
    }

    Ref<PopupPanel> Panel(std::string_view name) const { return At<PopupPanel>(name); }

    void Open(std::initializer_list<std::string_view> names) const {
        // Opening with false does not refresh the panel, so the refreshes in the recorded lists
        // come from panels that are opened again when another closes.
        for (const std::string_view name : names) Panel(name)->Open(false);
    }

    static List<std::string> Stack() {
        List<std::string> names;
        for (const Ref<PopupPanel>& panel : *PopupPanel::StackPanels) names.push_back(panel->Name());
        return names;
    }
};

TEST_F(PopupTest, ClosingTheTopOpensTheOneBeneathWithoutAnimation) {
    int opens = 0;
    PopupPanel::AnyPopupOpen->Add([&] { ++opens; });
    Open({"B", "A"});
    // The show animation starts at scale zero. Panel B, when it resurfaces below, must be at full
    // scale at once.
    EXPECT_EQ(Panel("A")->Node().LocalScale(), Vec3(0));
    RunSeconds(0.3);

    player.Tap(At("A/Exit"));
    EXPECT_THAT(*calls, ElementsAre("close A", "refresh B"));
    EXPECT_THAT(Stack(), ElementsAre("B"));
    EXPECT_FALSE(IsShown("A"));
    // The resurfaced panel also becomes the last child.
    EXPECT_EQ(root->Children().back()->Name(), "B");
    EXPECT_EQ(Panel("B")->Node().LocalScale(), Vec3(1));
    // Two explicit opens plus the reopening of B.
    EXPECT_EQ(opens, 3);
}

TEST_F(PopupTest, APanelClosedBeneathTheTopStaysUntilItSurfaces) {
    Open({"A", "B"});
    Panel("A")->Close();
    EXPECT_THAT(Stack(), ElementsAre("A", "B"));
    Panel("B")->Close();
    EXPECT_THAT(Stack(), IsEmpty());
    // Closing A underneath refreshes B, which is still on top. When B goes, the closed A is
    // dropped with no refresh of its own.
    EXPECT_THAT(*calls, ElementsAre("close A", "refresh B", "close B"));
}

TEST_F(PopupTest, OnlyAPanelThatIsNotTheTopIsPushed) {
    // The second A is already on top and adds nothing; the last one lies under B, so it is pushed
    // again and A appears twice.
    Open({"A", "A", "B", "A"});
    EXPECT_THAT(Stack(), ElementsAre("A", "B", "A"));
}

TEST_F(PopupTest, ClosingAllRefreshesEachLowerPanelOnceAndSkipsTheDestroyed) {
    Open({"A", "B", "C", "Once"});
    Destroy(root->Find("Once"));
    RunFrames();

    PopupPanel::CloseAllStackPanels();
    // C gets no refresh, since the destroyed panel above it is skipped. B and A surface in turn
    // before they are closed themselves.
    EXPECT_THAT(*calls, ElementsAre("close C", "refresh B", "close B", "refresh A", "close A"));
    // With the stack empty this must do nothing.
    PopupPanel::CloseStackPanel();
    EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(PopupTest, APanelDestroyedInThisFrameIsNotOpenedAgain) {
    Open({"Once", "A"});
    Panel("Once")->Close();
    // No frame runs between the two closes, so the stack has to recognise a panel whose
    // destruction was asked for only just now.
    Panel("A")->Close();
    EXPECT_THAT(*calls, ElementsAre("close Once", "refresh A", "close A"));
    EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(PopupTest, ExitButtonsWaitInRealTimeFromTheLatestOpen) {
    Time::SetScale(0);
    Panel("A")->SetCloseBtnShowTime(3);
    Open({"A"});
    RunSeconds(2);
    // Reopening restarts the 3 second delay. At 2.9 seconds the first delay would have ended long
    // ago, 4.9 seconds after its start, yet the button must still be dead, though visible.
    Open({"A"});
    RunSeconds(2.9);
    EXPECT_FALSE(At<Button>("A/Exit")->Responds());
    EXPECT_TRUE(IsShown("A/Exit"));
    RunSeconds(0.2);
    EXPECT_TRUE(At<Button>("A/Exit")->Responds());

    // The delay of a panel that is destroyed ends without a fault.
    Open({"A"});
    Destroy(root->Find("A"));
    // Runs past the 3 second delay, so the pending wait ends after its panel is gone.
    RunSeconds(4);
}

TEST_F(PopupTest, ACommonPopupPausesAndIgnoresEveryEarlyClose) {
    Open({"Held"});
    RunSeconds(1);
    player.Tap(At("Held/Exit"));
    EXPECT_THAT(Stack(), ElementsAre("Held"));
    // Closing all must return even though this panel refuses to leave before its 2 seconds are
    // over.
    PopupPanel::CloseAllStackPanels();
    EXPECT_TRUE(IsShown("Held"));
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_FALSE(At<Button>("Held/Ok")->Interactable());
    EXPECT_EQ(At<Text>("Held/Ok")->GetColor(), Colors::Grey);

    // This completes the 2 seconds, counted in real time because the panel itself holds the time
    // scale at 0.
    RunSeconds(1);
    EXPECT_TRUE(At<Button>("Held/Ok")->Interactable());
    EXPECT_EQ(At<Text>("Held/Ok")->GetColor(), Colors::White);
    player.Tap(At("Held/Exit"));
    EXPECT_FALSE(IsShown("Held"));
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(PopupTest, TheSlideInEndsWhereItBeganWhileTheGameIsPaused) {
    Time::SetScale(0);
    const Ref<CanvasGroup> group = At<CanvasGroup>("A");
    const Vec3 rest(500, 1000, 0);
    UIAnim::DoShowAnim1_Move(group);
    // The slide begins 100 below the resting place, fully transparent.
    EXPECT_EQ(group->Position(), rest - Vec3(0, 100, 0));
    EXPECT_EQ(group->Alpha(), 0);
    RunSeconds(0.35);
    EXPECT_EQ(group->Position(), rest);
    EXPECT_EQ(group->Alpha(), 1);
}

} // namespace

REFLECT(NotingPanel, PopupPanel) {}
