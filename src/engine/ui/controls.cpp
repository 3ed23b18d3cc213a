/*
 * Turns pointer events into the states of buttons, toggles and sliders, and shows those states
 * through tints and anchors. Presses, clicks and drags take effect only while Responds allows it.
 * Toggles and sliders update their state and looks before they raise their own event, so a
 * listener finds both up to date.
 */
#include "engine/ui/controls.h"

#include <utility>

#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"

namespace engine {

void Control::SetInteractable(bool value) {
    interactable = value;
    ShowState();
}

bool Control::Responds() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The climb begins at the control's own object, and a single enabled group that is not
    // interactable is enough to lock it.
    for (Ref<SceneObject> object = Node(); object; object = object->Parent()) {
        const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return true;
}

Ref<Graphic> Control::TargetGraphic() const {
    return targetGraphic ? targetGraphic : GetComponent<Graphic>();
}

void Control::OnDisable() {
    // A control disabled while it is held must not come back looking pressed.
    pressed = false;
    ShowState();
}

void Control::OnPointerDown(const PointerEvent& event) {
    pressed = Responds();
    ShowState();
}

void Control::OnPointerUp(const PointerEvent& event) {
    pressed = false;
    ShowState();
}

void Control::ShowState() const {
    const Ref<Graphic> target = TargetGraphic();
    if (!target || transition != ControlTransition::ColorTint) return;
    // Being locked wins over being pressed. Only the control's own flag counts here, so a lock by
    // a canvas group leaves the normal colour.
    target->SetTint(!interactable ? disabledColor : pressed ? pressedColor : normalColor);
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (Responds()) onClick.Raise();
}

void Toggle::OnEnable() {
    Control::OnEnable();
    ShowMark();
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    // Inside a group this asks for on each time, so a click on a toggle that is already on changes
    // nothing in Switch.
    if (Responds()) SetOn(!isOn || GetComponentInParent<ToggleGroup>());
}

void Toggle::Switch(bool value, bool notify) {
    // The state is stored before anything else happens, and an unchanged one ends the call without
    // an event.
    if (std::exchange(isOn, value) == value) return;
    ShowMark();
    if (const Ref<ToggleGroup> group = GetComponentInParent<ToggleGroup>(); group && value) {
        // Hidden toggles are included, or one could still be on when it is shown again. Toggles of
        // a nested group are left alone. The others raise their events before this one does.
        for (const Ref<Toggle>& other : group->GetComponentsInChildren<Toggle>(Search::IncludeInactive)) {
            if (other != this && other->GetComponentInParent<ToggleGroup>() == group)
                other->Switch(false, notify);
        }
    }
    if (notify) onValueChanged.Raise(value);
}

void Toggle::ShowMark() const {
    if (graphic) graphic->SetTint(isOn ? Colors::White : Colors::Clear);
}

void Slider::SetValue(float next) {
    const float before = value;
    SetValueWithoutNotify(next);
    // Compares the value as stored, after clamping and rounding: with whole numbers, going from 3
    // to 3.4 stores 3 and raises nothing.
    if (value != before) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float next) {
    // NaN differs even from itself, so if it were stored, SetValue would see a change each time.
    value = std::isnan(next) ? minValue : Clamp(next, minValue, maxValue);
    if (wholeNumbers) value = Round(value);
    ShowValue();
}

void Slider::SetMinValue(float limit) {
    minValue = limit;
    // Applies the current value again, which moves it into the new range if needed and redraws the
    // bar either way.
    SetValue(value);
}

void Slider::SetMaxValue(float limit) {
    maxValue = limit;
    SetValue(value);
}

Widget& Slider::Track() const {
    const Ref<Widget> moving = handle ? handle : fill;
    return moving ? *moving->Node().Parent()->GetComponentInParent<Widget>() : Rectangle();
}

Vec2 Slider::ScreenPointOf(float someValue) const {
    const Rect track = Track().LocalRect();
    // The reverse of OnDrag. In a range of 0 to 10, the value 4 on a track from -100 to 100 lies
    // at -20.
    const float x = Lerp(track.min.x, track.max.x, InverseLerp(minValue, maxValue, someValue));
    return Track().Frame().ToScreen({x, track.Center().y});
}

void Slider::ShowValue() const {
    const float fraction = InverseLerp(minValue, maxValue, value);
    if (fill) fill->SetAnchors({0, fill->AnchorMin().y}, {fraction, fill->AnchorMax().y});
    // Both horizontal anchors meet at the fraction, so the handle moves without stretching,
    // whereas the fill stretches from the left edge.
    if (handle) handle->SetAnchors({fraction, handle->AnchorMin().y}, {fraction, handle->AnchorMax().y});
}

void Slider::OnEnable() {
    Control::OnEnable();
    ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    const bool onHandle = handle && handle->ContainsScreenPoint(event.position);
    // Keeps the handle from jumping under the finger: with the handle at 300 and the finger at 310
    // the grip is -10, and OnDrag reads 300 again. A press elsewhere on the slider moves the value
    // there at once.
    grip = onHandle ? ScreenPointOf(value).x - event.position.x : 0;
    if (!onHandle) OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!Responds()) return;
    const Rect track = Track().LocalRect();
    const float x = Track().ScreenToLocal(event.position + Vec2(grip, 0)).x;
    SetValue(Lerp(minValue, maxValue, InverseLerp(track.min.x, track.max.x, x)));
}

} // namespace engine

REFLECT_ENUM(engine::ControlTransition, None, ColorTint);

REFLECT(engine::Control, engine::WidgetPart) {
    FIELDS(interactable, targetGraphic, transition, normalColor, pressedColor, disabledColor);
    METHODS(SetInteractable);
}

REFLECT(engine::Button, engine::Control) {
    FIELDS(onClick);
}

REFLECT(engine::Toggle, engine::Control) {
    FIELDS(isOn, graphic, onValueChanged);
    METHODS(SetOn);
}

REFLECT(engine::ToggleGroup, engine::Component) {}

REFLECT(engine::Slider, engine::Control) {
    FIELDS(fill, handle, minValue, maxValue, value, wholeNumbers, onValueChanged);
    METHODS(SetValue);
}
