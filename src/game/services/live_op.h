#pragma once

#include "game/core/game_manager.h"
#include "game/ui/popup_panel.h"

class RewardAdsButton;

/// The popup that offers a buff for a video. The game is paused while it is open.
class LiveOpPopupPanel final : public PopupPanel {
public:
    void Init() override;
    void Open(bool refresh) override;
    void Close() override;

    Ref<Image> bg;
    Ref<Text> titleT;
    Ref<Text> descT;
    Ref<RewardAdsButton> adsButton;
    /// Optional. The window flies out of it, and back into it.
    Ref<Button> hotKeyBtn;

private:
    Task FlyBackAndClose();

    Vec3 CGTempPos;
};

/// Now and then, while the squad is gathering, offers the hero a buff for a video. A hot key counts the buff
/// down, and both come back after a restart.
class LiveOpTask final : public GameTask {
public:
    struct LiveOpData {
        std::string BuffEndTimeKey() const { return FormatText("LiveOp_BuffEndTime_{0}", index); }
        std::string NextPopupPanelTimeKey() const { return FormatText("LiveOp_NextTimeKey_{0}", index); }

        /// Tells the timers of one offer from those of another.
        int index = 0;
        int nameID = 0;
        int descID = 0;
        /// Seconds of the wall clock from one offer to the earliest next.
        int minGap = 3600;
        float showProbability = 0.5f;
        Ref<BuffEffectDataObj> BuffEffect;
        /// In seconds of the wall clock.
        int BuffTime = 0;
        /// An offer is waiting for its moment, or is on the screen.
        bool triggerSeccessed = false;
    };

    void OnStart() override;
    void OnFrame() override;

    /// Its first text shows the time left.
    Ref<Button> hotKeyBtnPrefab;
    Ref<LiveOpPopupPanel> LiveOpPopupPanelPrefab;
    LiveOpData opData;
    /// Seconds of game time between two draws.
    int checkGap = 600;
    Ref<Button> hotKey;
    Ref<Text> hotKeyTimerT;
    /// The game time of the earliest next draw.
    int timer = 5;

private:
    void OnGameTypeChanged() const;
    void ShowHotKey();
    void CountDown();
    bool MayOffer() const;
    Task TryPopupPanel();
    void ShowPopupPanel();
    void GrantBuff();
};
