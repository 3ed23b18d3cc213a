/*
 * Runs modal panels on one shared stack, with a variant that stops game time and stays locked for
 * a while. Open pushes a panel and ties OnInStackCloseEvent to its OnHideAct. Close hides or
 * destroys the panel and raises that event last, and the handler then clears the stack down to a
 * live panel and opens it again.
 */
#include "game/ui/popup_panel.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/time_mgr.h"
#include "game/ui/ui_anim.h"

void PopupPanel::CloseStackPanel() {
    if (!IsAnyOpen()) return;
    const Ref<PopupPanel> top = StackPanels->back();
    StackPanels->pop_back();
    if (Exists(top)) top->Close();
}

// Each turn pops a panel before closing it, and one reopened from beneath is the top already and
// is not pushed again, so the stack runs empty.
void PopupPanel::CloseAllStackPanels() {
    while (IsAnyOpen()) CloseStackPanel();
}

void PopupPanel::OnCreate() {
    for (const Ref<Button>& button : ExitBtns) {
        button->onClick.Add(this, [this] {
            Sound::Play("UI_ClickButton");
            Close();
        });
    }
}

void PopupPanel::Open(bool refresh) {
    AnyPopupOpen->Raise();
    Node().SetAsLastSibling();
    SetActive(true);
    if (!IsTop()) {
        PlayShowAnim();
        AddToPopupStack();
    }
    if (refresh) RefreshView();
    if (closeBtnShowTime > 0) {
        // A delay left from an earlier Open would enable the buttons too soon: with 2 seconds set
        // and a second Open after 1.5, it would end 0.5 seconds into the new wait.
        exitDelay.Stop();
        exitDelay = StartRoutine(DelayExitButtons());
    }
}

void PopupPanel::Close() {
    if (IsAlive()) {
        if (closeType == CloseType::Hide) {
            SetActive(false);
        } else {
            // Set before OnHideAct is raised, since its handler searches the stack while the
            // object still exists.
            discarded = true;
            Destroy(Node());
        }
    }
    OnHideAct.Raise();
}

void PopupPanel::AddToPopupStack() {
    StackPanels->push_back(this);
    OnHideAct.Add(this, &PopupPanel::OnInStackCloseEvent);
}

void PopupPanel::OnInStackCloseEvent() {
    // Every push adds the handler, so it must go again on closing, or it would run twice after the
    // next one.
    OnHideAct.Remove(this, &PopupPanel::OnInStackCloseEvent);
    if (IsTop()) StackPanels->pop_back();

    // Drops panels that were closed while buried. With A, B and C stacked, closing B only
    // refreshes C; closing C then pops C, discards the hidden B and opens A.
    for (; IsAnyOpen(); StackPanels->pop_back()) {
        const Ref<PopupPanel> top = StackPanels->back();
        if (Exists(top) && top->Node().ActiveSelf()) return top->Open(true);
    }
}

bool PopupPanel::IsTop() const {
    return IsAnyOpen() && StackPanels->back() == this;
}

void PopupPanel::PlayShowAnim() const {
    switch (showAnimType) {
        case ShowAnimType::Empty: break;
        case ShowAnimType::MoveType: UIAnim::DoShowAnim1_Move(CG); break;
        case ShowAnimType::ScaleX: UIAnim::DoShowAnim3_ScaleX(CG); break;
        case ShowAnimType::ScaleY: UIAnim::DoShowAnim2_ScaleY(CG); break;
        case ShowAnimType::ScaleAll: UIAnim::DoShowAnim4_ScaleAll(CG); break;
    }
}

Routine PopupPanel::DelayExitButtons() {
    EnableExitButtons(false);
    co_await RealSeconds(closeBtnShowTime);
    EnableExitButtons(true);
}

void PopupPanel::EnableExitButtons(bool enabled) const {
    for (const Ref<Button>& button : ExitBtns) button->SetEnabled(enabled);
}

void CommonPopupPanel::Open(bool refresh) {
    PopupPanel::Open(refresh);
    TimeMgr::SetTimeScale(0);
    canClose = false;
    hold.Stop();
    hold = StartRoutine(HoldOpen());
}

void CommonPopupPanel::Close() {
    if (!canClose) return;
    // Must come before the base call, which may reopen a pausing panel beneath; in the other order
    // the game would run on behind that panel.
    TimeMgr::SetTimeScale(1);
    PopupPanel::Close();
}

Routine CommonPopupPanel::HoldOpen() {
    UnlockFuncBtn(false);
    // Open has set the time scale to 0, so a wait in game time would not end.
    co_await RealSeconds(minShowTime);
    canClose = true;
    UnlockFuncBtn(true);
}

void CommonPopupPanel::UnlockFuncBtn(bool unlocked) const {
    if (!FuncBtn) return;
    FuncBtn->SetInteractable(unlocked);
    if (const Ref<Text> label = FuncBtn->GetComponentInChildren<Text>()) {
        label->SetColor(unlocked ? Colors::White : Colors::Grey);
    }
}

void TestPanelManager::OnCreate() {
    for (int i = 0; i < buttons.Count(); ++i) {
        // The panel is looked up at the click, so uIPanelBases needs an entry at the index of each
        // button.
        buttons[i]->onClick.Add(this, [this, i] { uIPanelBases[i]->Open(true); });
    }
}

REFLECT_ENUM(PopupPanel::ShowAnimType, Empty, MoveType, ScaleX, ScaleY, ScaleAll);
REFLECT_ENUM(PopupPanel::CloseType, Hide, Destroy);

REFLECT(PopupPanel, UIBase) {
    FIELDS(closeType, ExitBtns, showAnimType, CG, closeBtnShowTime);
    METHODS(Open, Close, SetCloseBtnShowTime, CloseStackPanel, CloseAllStackPanels);
}

REFLECT(CommonPopupPanel, PopupPanel) {
    FIELDS(FuncBtn, minShowTime);
}

REFLECT(TestPanelManager, Component) {
    FIELDS(buttons, uIPanelBases);
}
