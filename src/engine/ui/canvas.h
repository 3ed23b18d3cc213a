#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// The top of a tree of widgets that is drawn and touched. It covers the screen, unless it stands inside
/// another canvas, where it is a widget like any other.
class Canvas final : public WidgetPart {
public:
    /// The active canvases that stand in no other, back to front.
    static List<Ref<Canvas>> Roots();
    /// The Runtime's: fits the canvases to a screen whose size has changed.
    static void FollowScreen();

    bool IsRoot() const { return &Root() == this; }
    /// Screen pixels for each unit of the widgets.
    float ScaleFactor() const;
    void FitToScreen() const { Rectangle().Place(); }

    void OnEnable() override;
    void OnDisable() override;

    /// A higher one lies in front, and of two equal ones the newer.
    int order = 0;

private:
    const Canvas& Root() const;
};

/// Scales the canvas of its object, so that screens designed at one resolution fit any other.
class CanvasScaler final : public Component {
public:
    /// 0 keeps the reference width and 1 the reference height. Until it is set, and again once the screen
    /// has another size, it is the one that keeps the whole reference area in view.
    float Match() const;
    void SetMatch(float value);
    float ScaleFactor() const;

    Vec2 referenceResolution{1080, 1920};

private:
    float match = 0;
    Vec2 matchedScreen;
};

/// Fades or locks everything on and under its object.
class CanvasGroup final : public WidgetPart {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }

    /// When false, buttons, toggles and sliders do nothing. Other pointer listeners still hear.
    bool interactable = true;
    /// When false, fingers reach what lies behind. Fading alone does not do that.
    bool blocksPointers = true;

private:
    friend struct Reflection<CanvasGroup>;

    float alpha = 1;
};

/// What is on and under its object shows, and can be touched, only inside its rectangle.
class Mask : public WidgetPart {};

/// Scales its widget down for as long as it would be larger than the screen.
class ScreenFitter final : public WidgetPart {
public:
    void OnEnable() override { Fit(); }
    void OnAfterAnimation() override { Fit(); }

private:
    void Fit() const;
};

/// Whether the object is active under a canvas, and neither faded out nor wholly masked or off the screen.
bool IsOnScreen(SceneObject& object);

} // namespace engine
