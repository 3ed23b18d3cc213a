#pragma once

#include "engine/tween/tween.h"
#include "game/save/auto_save.h"
#include "game/ui/ui_base.h"

namespace engine {
class CanvasGroup;
}

/// The task card: the current step with its progress. A click claims the award, or else repeats the hint.
class GameGuideUIContent final : public UIBase {
public:
    void UpdateProgress(float current, float target);
    void OnBtnClick();

    void OnEnable() override { LayoutReBuilder(layouts); }
    void OnStart() override;

    Ref<Button> button;
    Ref<Text> descT;
    Ref<Image> progressbar;
    Ref<Text> progressT;
    /// Glows while the step is done.
    Ref<CanvasGroup> finishBgEffect;
    /// The chest, which rattles now and then.
    Ref<SceneObject> finishchestEffect;
    List<Ref<SceneObject>> FinishShowGos;
    List<Ref<SceneObject>> notFinishShowGos;
    List<Ref<SceneObject>> layouts;

private:
    void StartGlow();

    Tween finishAnim;
};

/// The speech bubble that says what to press.
class GuideTips final : public Component {
public:
    enum class Pos { top, center, bottom };

    /// `showTimer` has no effect.
    void Show(const std::string& text, Pos pos, bool showTimer = false);
    void Close();
    /// Writes the countdown line without showing it.
    void SetTimerT(float seconds);

    void OnStart() override;

    Ref<engine::CanvasGroup> CanvasGroup;
    Ref<Text> tipsT;
    Ref<Text> TimerT;

private:
    void LoadTimerTexts();
    Routine FitToText();

    std::string timerHelpStr;
    std::string timer0Str;
};

/// A hint that opens the minimap and blinks a marker on it until the minimap is closed.
struct MinimapGuide {
    void Show() const;

    /// The marker's local position on the minimap panel.
    CanSaveVector3 miniMapPos;
};
