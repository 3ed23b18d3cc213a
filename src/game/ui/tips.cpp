/*
 * Shows short messages in two ways. A toast joins the UI root, and a routine fades and destroys it
 * when its time is up. A ScreenTipsItem is kept instead: one tween sequence lifts, fades and hides
 * it, and the next Show starts that over.
 */
#include "game/ui/tips.h"

#include "engine/content/reflect.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr float SecondsPerLetter = 0.3f;
constexpr float ShortestToast = 2;
constexpr float LongestToast = 8;

constexpr float RisingToastHeight = 400;
constexpr float StillToastHeight = 200;
constexpr float ToastRise = 200;
constexpr float ToastRiseTime = 1;
constexpr float ToastFadeTime = 1;

} // namespace

float TipsContent::DurationOf(std::string_view tips, float time) {
    if (time >= 0) return time;
    // Counts UTF-16 units rather than bytes, so a Chinese character is not counted three times. 10
    // letters give 3 seconds, 5 give 1.5 and are raised to 2, and 30 give 9 and are cut to 8.
    return Clamp(static_cast<float>(ToUtf16(tips).size()) * SecondsPerLetter, ShortestToast, LongestToast);
}

void TipsContent::OnCreate() {
    thisRT = Widget::Of(Node());
}

void TipsContent::Show(const std::string& tips, float time) {
    Appear(tips, RisingToastHeight);
    Tweens::MoveLocalY(Node(), RisingToastHeight + ToastRise, ToastRiseTime)
        .Eased(Ease::OutCirc)
        .InRealTime();
    StartRoutine(Expire(time));
}

void TipsContent::Show_dontMove(const std::string& tips, float time) {
    Appear(tips, StillToastHeight);
    StartRoutine(Expire(time));
}

void TipsContent::Appear(const std::string& tips, float height) {
    Node().SetParent(UIManager::It()->Node());
    Node().SetLocalPosition({0, height, 0});
    tipsT->SetText(tips);
    CG->SetAlpha(1);
    SetActive(true);
}

Routine TipsContent::Expire(float time) {
    // The fade is part of the given time: a toast of 3 seconds stands for 2 and fades for 1.
    co_await RealSeconds(time - ToastFadeTime);
    Tweens::Fade(CG, 0, ToastFadeTime);
    // Waits in real time, so the toast is destroyed on time even if a pause holds up the fade.
    co_await RealSeconds(ToastFadeTime);
    Destroy(Node());
}

void ScreenTipsItem::Show(const std::string& tips, Color color) {
    // Must come before the rest: completing a run hides the object, which would otherwise happen
    // in the middle of the new text.
    anim.Complete();
    TipsT->SetColor(color);
    TipsT->SetText(tips);
    CG->SetAlpha(1);
    SetActive(true);

    Vec3 start = Node().LocalPosition();
    start.y = static_cast<float>(initY);
    Node().SetLocalPosition(start);
    anim =
        Tweens::Sequence()
            .ThenWait(0.5f)
            .Then(Tweens::MoveLocalY(Node(), static_cast<float>(initY + animYUp), 1.5f).Eased(Ease::OutSine))
            .Then(Tweens::Fade(CG, 0, 1).Eased(Ease::OutSine))
            .OnComplete(this, [this] { SetActive(false); });
}

REFLECT(TipsContent, Component) {
    FIELDS(CG, tipsT);
}

REFLECT(ScreenTipsItem, Component) {
    FIELDS(CG, TipsT, initY, animYUp);
}
