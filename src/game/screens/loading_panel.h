#pragma once

#include "game/ui/popup_panel.h"

/// The loading screen: a bar with a percentage, and a runner at the bar's head.
class LoadingPanel final : public PopupPanel {
public:
    /// Closes every other popup and starts from 0, unless it is only coming back to the top.
    void Open(bool refresh) override;

    /// From 0 to 1. Stops a running automatic rise.
    void SetProgress(float progress);
    /// Lets the bar rise from 0 to just short of full, over seconds of real time. With `finishedClose` it
    /// then fills, and the panel closes.
    void AutoAddProgress(float delayCloseTime, bool finishedClose);

    void OnEnable() override;

    Ref<Widget> bg;
    Ref<Text> tipsText;
    Ref<Image> sliderFg;
    Ref<Text> ProgressText;
    Ref<SceneObject> RunAnim;
    /// Hidden by Open; the map loader shows it for a download.
    Ref<Text> downloadText;

private:
    void ShowProgress(float progress) const;
    Routine Rise(float duration, bool finishedClose);
    Routine FitBackground();

    Task rise;
    bool isInit = false;
};
