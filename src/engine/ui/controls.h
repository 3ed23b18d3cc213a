#pragma once

#include "engine/content/wired_event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

enum class ControlTransition { None, ColorTint };

/// The base of widgets that the player operates. It tints a graphic while it is pressed or locked.
class Control : public WidgetPart, public PressListener {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Active, enabled and interactable, and under no canvas group that forbids it.
    bool Responds() const;

    /// The one that content names, or else the graphic on the control's own object.
    Ref<Graphic> TargetGraphic() const;

    void OnEnable() override { ShowState(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    ControlTransition transition = ControlTransition::ColorTint;
    Color normalColor;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 1};

private:
    friend struct Reflection<Control>;

    void ShowState() const;

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    bool pressed = false;
};

class Button final : public Control {
public:
    void OnPointerClick(const PointerEvent& event) override;

    WiredEvent<> onClick;
};

/// A switch that flips with each click.
class Toggle final : public Control {
public:
    bool IsOn() const { return isOn; }
    /// Raises the event when the state changes, also while the toggle is hidden.
    void SetOn(bool value) { Switch(value, true); }
    void SetOnWithoutNotify(bool value) { Switch(value, false); }

    void OnEnable() override;
    void OnPointerClick(const PointerEvent& event) override;

    /// The check mark: seen only while the toggle is on.
    Ref<Graphic> graphic;
    WiredEvent<bool> onValueChanged;

private:
    friend struct Reflection<Toggle>;

    void Switch(bool value, bool notify);
    void ShowMark() const;

    bool isOn = false;
};

/// Of the toggles under its object, one that is switched on first switches the others off, and a click does
/// not switch one off.
class ToggleGroup final : public Component {};

/// A value in a range, shown by a bar that fills from the left and a handle, and set by dragging.
class Slider final : public Control, public DragListener {
public:
    float Value() const { return value; }
    /// Clamps to the range, and raises the event when the value changes.
    void SetValue(float next);
    void SetValueWithoutNotify(float next);

    // A range that leaves the value outside moves it, as SetValue does.

    float MinValue() const { return minValue; }
    void SetMinValue(float limit);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float limit);

    /// The screen point at which the handle stands for that value.
    Vec2 ScreenPointOf(float someValue) const;

    void OnEnable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    /// Each moves across the width of its own parent.
    Ref<Widget> fill;
    Ref<Widget> handle;
    bool wholeNumbers = false;
    WiredEvent<float> onValueChanged;

private:
    friend struct Reflection<Slider>;

    /// The widget across which the value runs.
    Widget& Track() const;
    void ShowValue() const;

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    /// From the finger to the handle, in pixels, when the finger came down on that.
    float grip = 0;
};

} // namespace engine
