/*
 * Shows the progress of a load, either as the caller sets it or as a timed rise. Both ways draw
 * the same bar, so SetProgress and AutoAddProgress each stop a running rise first.
 */
#include "game/screens/loading_panel.h"

#include "engine/content/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/world_space.h"

namespace {

constexpr float AlmostFull = 0.99f;
/// Seconds for which a full bar shows before the panel closes itself.
constexpr float FullBarTime = 0.5f;

} // namespace

void LoadingPanel::Open(bool refresh) {
    // A popup above it has closed, and the load goes on.
    if (refresh && IsTop()) return PopupPanel::Open(refresh);

    CloseAllStackPanels();
    PopupPanel::Open(refresh);
    downloadText->SetActive(false);
    SetProgress(0);
}

void LoadingPanel::SetProgress(float progress) {
    rise.Stop();
    ShowProgress(progress);
}

void LoadingPanel::ShowProgress(float progress) const {
    sliderFg->SetFillAmount(progress);
    ProgressText->SetText(ToText(ToInt(progress * 100)) + "%");
    // Puts the runner at the end of the filled part: on a bar 400 wide, a progress of 0.25 gives x
    // = 100.
    RunAnim->SetLocalPosition({sliderFg->Rectangle().Size().x * progress, RunAnim->LocalPosition().y, 0});
}

void LoadingPanel::AutoAddProgress(float delayCloseTime, bool finishedClose) {
    rise.Stop();
    rise = StartRoutine(Rise(delayCloseTime, finishedClose));
}

Routine LoadingPanel::Rise(float duration, bool finishedClose) {
    const double end = Time::RealExact() + duration;
    while (Time::RealExact() < end) {
        // Real time keeps the bar moving while the game is paused. Halfway through a rise it
        // stands at 0.99 * (1 - 0.5) = 0.495.
        ShowProgress(AlmostFull * (1 - static_cast<float>(end - Time::RealExact()) / duration));
        co_await NextFrame();
    }
    if (!finishedClose) co_return;

    ShowProgress(1);
    co_await RealSeconds(FullBarTime);
    Close();
}

void LoadingPanel::OnEnable() {
    if (!isInit) StartRoutine(FitBackground());
}

Routine LoadingPanel::FitBackground() {
    co_await EndOfFrame();
    Utility::RectTransformAdaptScreen_SameRatioScale(bg->Node());
    // Set only after the fit, so enabling the panel tries again until one has been made.
    isInit = true;
}

REFLECT(LoadingPanel, PopupPanel) {
    FIELDS(bg, tipsText, sliderFg, ProgressText, RunAnim, downloadText);
}
