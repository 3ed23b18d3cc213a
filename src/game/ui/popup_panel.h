#pragma once

#include "game/ui/ui_base.h"

/// The base of every modal panel. Open panels form one stack: closing the top opens the one beneath again.
class PopupPanel : public UIBase {
public:
    enum class ShowAnimType { Empty, MoveType, ScaleX, ScaleY, ScaleAll };
    enum class CloseType { Hide, Destroy };

    /// Raised at the start of every Open, also that of a panel that comes back to the top.
    static inline PerRun<Event<>> AnyPopupOpen;
    /// The top is last. A panel closed beneath the top stays here until it surfaces.
    static inline PerRun<List<Ref<PopupPanel>>> StackPanels;

    static bool IsAnyOpen() { return !StackPanels->empty(); }
    /// Pops the top panel, if there is one, and closes it.
    static void CloseStackPanel();
    static void CloseAllStackPanels();

    /// Whoever makes a panel calls this once, before the first Open.
    virtual void Init() {}
    /// Brings the panel to the front and, unless it is the top already, animates it and pushes it.
    virtual void Open(bool refresh);
    virtual void Close();

    void SetCloseBtnShowTime(float time) { closeBtnShowTime = time; }
    void AddToPopupStack();
    void OnInStackCloseEvent();

    /// Binds the exit buttons, so an override must call it.
    void OnCreate() override;

    CloseType closeType = CloseType::Hide;
    List<Ref<Button>> ExitBtns;
    ShowAnimType showAnimType = ShowAnimType::Empty;
    /// What the show animation moves, scales and fades.
    Ref<CanvasGroup> CG;
    /// Raised at the end of every Close.
    Event<> OnHideAct;
    /// Seconds of real time after each Open in which the exit buttons do not react.
    float closeBtnShowTime = 0;

protected:
    bool IsTop() const;

private:
    static bool Exists(const Ref<PopupPanel>& panel) { return panel && !panel->discarded; }

    void PlayShowAnim() const;
    Routine DelayExitButtons();
    void EnableExitButtons(bool enabled) const;

    Task exitDelay;
    /// Closed for good, though its object lasts to the end of the frame.
    bool discarded = false;
};

/// A popup that pauses the game and ignores every Close until it has been shown for a while.
class CommonPopupPanel : public PopupPanel {
public:
    void Open(bool refresh) override;
    void Close() override;

    /// Optional. Locked for as long as the panel cannot be closed.
    Ref<Button> FuncBtn;
    bool canClose = false;
    /// In seconds of real time.
    float minShowTime = 0;

private:
    Routine HoldOpen();
    void UnlockFuncBtn(bool unlocked) const;

    Task hold;
};

/// A developer's aid: each button opens the panel at its own index.
class TestPanelManager final : public Component {
public:
    void OnCreate() override;

    List<Ref<Button>> buttons;
    List<Ref<PopupPanel>> uIPanelBases;
};
