#pragma once

#include "engine/tween/tween.h"
#include "game/ui/ui_base.h"

/// A toast: a short text in the middle of the screen that fades and destroys itself.
class TipsContent final : public Component {
public:
    /// `time` itself, or when that is negative, as many seconds as the text takes to read.
    static float DurationOf(std::string_view tips, float time);

    /// Rises, and is gone after `time` seconds of real time. Only the fade follows the time scale.
    void Show(const std::string& tips, float time);
    /// The same lower down and standing still.
    void Show_dontMove(const std::string& tips, float time);

    void OnCreate() override;

    Ref<CanvasGroup> CG;
    Ref<Text> tipsT;
    Ref<Widget> thisRT;

private:
    void Appear(const std::string& tips, float height);
    Routine Expire(float time);
};

namespace Varn::UI {

/// A line of text that rises and fades on game time, and then waits hidden for its next use.
class ScreenTipsItem final : public Component {
public:
    void Show(const std::string& tips, Color color);

    Ref<CanvasGroup> CG;
    Ref<Text> TipsT;
    int initY = 400;
    int animYUp = 200;

private:
    Tween anim;
};

} // namespace Varn::UI

using Varn::UI::ScreenTipsItem;
