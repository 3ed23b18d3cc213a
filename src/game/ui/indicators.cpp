/*
 * Shows badge counts that add up through parent badges, and fill ratios with an optional text.
 */
#include "game/ui/indicators.h"

#include "engine/content/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/utility.h"

void RedPoint::ChangeFlagCount(int _count) {
    // The chain of parents must end, since a loop in it would run forever.
    for (Ref<RedPoint> badge = this; badge; badge = badge->ParentPoint) {
        badge->count += _count;
        badge->HideOrShow(badge->IsShow());
    }
}

void RedPoint::SetCount(int _count) {
    // Passes on the difference: going from 2 to 5 adds 3 here and to the parents above.
    if (_count != count) ChangeFlagCount(_count - count);
    // Also hides a badge that was already at 0, which the line above skips.
    if (_count == 0) HideOrShow(false);
}

void RedPoint::ShowCount() const {
    if (CountT) CountT->SetText(ToText(count));
}

void RedPoint::HideOrShow(bool show) const {
    if (IsAlive()) SetActive(show);
}

void ProgressBar::SetProgress(float currentValue, float maxValue) const {
    const float ratio = currentValue / maxValue;
    // 0/0 is not a number and counts as empty, while 3/0 is infinite and clamps to full.
    const float fill = std::isnan(ratio) ? 0 : Clamp01(ratio);
    progressImg->SetFillAmount(fill);
    if (!valueText) return;
    valueText->SetText(vsType == ValueShowType::percent ? Utility::PercentText(fill)
                                                        : FormatText("{0}/{1}", currentValue, maxValue));
}

REFLECT(RedPoint, Component) {
    FIELDS(CountT, ParentPoint, count);
    METHODS(SetCount, Hide);
}

REFLECT_ENUM(ProgressBar::ValueShowType, percent, detail);

REFLECT(ProgressBar, Component) {
    FIELDS(progressImg, valueText, vsType);
}
