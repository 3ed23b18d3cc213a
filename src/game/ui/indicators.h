#pragma once

#include "game/ui/ui_base.h"

/// A badge that shows while its count is above 0. Every change of the count passes on to its parent badges.
class RedPoint final : public Component {
public:
    bool IsShow() const { return count > 0; }

    void Init(Ref<RedPoint> parent) { ParentPoint = parent; }
    void ChangeFlagCount(int _count);
    void SetCount(int _count);
    void Hide() { SetCount(0); }
    /// Writes the number, which nothing else does.
    void ShowCount() const;
    void HideOrShow(bool show) const;

    /// Optional.
    Ref<Text> CountT;
    Ref<RedPoint> ParentPoint;
    int count = 0;
};

namespace Varn::UI {

/// A filled image with its value in words.
class ProgressBar final : public Component {
public:
    /// "45.0%" or "3/10".
    enum class ValueShowType { percent, detail };

    void SetProgress(float currentValue, float maxValue) const;

    Ref<Image> progressImg;
    /// Optional.
    Ref<Text> valueText;
    ValueShowType vsType = ValueShowType::percent;
};

} // namespace Varn::UI

using Varn::UI::ProgressBar;
