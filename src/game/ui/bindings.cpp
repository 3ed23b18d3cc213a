/*
 * Keeps sliders within a shared total, and lets an observable flag and a toggle drive each other.
 * Slider events do nothing until ResetTotal has recorded the starting values. After that, a change
 * is measured against the last rounded value, balanced through the remainder or another slider,
 * and recorded again. Corrections use SetValueWithoutNotify so that they do not come back as new
 * changes.
 */
#include "game/ui/bindings.h"

#include "engine/content/reflect.h"
#include "engine/platform/input.h"
#include "engine/ui/controls.h"

void SliderGroup::OnStart() {
    for (int i = 0; i < sliders.Count(); ++i) {
        sliders[i]->onValueChanged.Add(this, [this, i](float value) {
            if (!Inited) return;
            SliderHasChange = true;
            OnSliderValueChange(i, lastValues[i], value);
        });
    }
}

void SliderGroup::OnFrame() {
    if (!SliderHasChange || !Input::PrimaryReleased()) return;
    SliderHasChange = false;
    for (const Ref<Slider>& slider : sliders) slider->SetValueWithoutNotify(Round(slider->Value()));
}

void SliderGroup::ResetTotal(float _total) {
    Inited = true;
    total = _total;
    // The listeners index lastValues once Inited is set, so it must be filled before the sliders
    // are touched.
    RememberValues();
    float held = 0;
    for (const Ref<Slider>& slider : sliders) slider->SetMaxValue(total);
    for (const Ref<Slider>& slider : sliders) held += slider->Value();
    left = total - held;
    UpdateFinishAct();
}

void SliderGroup::OnSliderValueChange(int index, float lastValue, float value) {
    const float rise = Round(value) - lastValue;
    if (rise == 0) return;
    // When the direction flips, the search for a compensator restarts just after the moved slider.
    if (std::exchange(valueAdd, rise > 0) != (rise > 0)) tempIndex = index;

    if (valueAdd && left >= rise) {
        left -= rise;
        UpdateFinishAct();
    } else {
        if (valueAdd) left = 0;
        if (const std::optional<int> other = NextCompensator(index)) {
            Slider& slider = *sliders[*other];
            // Gives it what completes the total. With a total of 10, sliders at 4, 3, 3 and no
            // remainder, raising the first to 6 makes the sum 12, so the second becomes 10 - 0 -
            // (12 - 3) = 1.
            slider.SetValueWithoutNotify(total - left - (RoundedSum() - Round(slider.Value())));
        } else if (!valueAdd) {
            // A fall has a negative rise, so the remainder grows.
            left -= rise;
        }
    }
    CheckTotal();
    RememberValues();
    UpdateFinishAct();
}

// Steps on from the slider that compensated last, so that repeated changes take turns. A rise
// passes over sliders at 0, which have nothing to give.
std::optional<int> SliderGroup::NextCompensator(int movedIndex) {
    for (int tried = 0; tried < sliders.Count(); ++tried) {
        tempIndex = (tempIndex + 1) % sliders.Count();
        if (tempIndex != movedIndex && (!valueAdd || sliders[tempIndex]->Value() > 0)) return tempIndex;
    }
    return {};
}

void SliderGroup::CheckTotal() {
    const float excess = RoundedSum() - std::trunc(total);
    if (excess <= 0) return;
    for (const Ref<Slider>& slider : sliders) {
        if (Round(slider->Value()) >= excess) return slider->SetValueWithoutNotify(slider->Value() - excess);
    }
}

float SliderGroup::RoundedSum() const {
    float sum = 0;
    for (const Ref<Slider>& slider : sliders) sum += Round(slider->Value());
    return sum;
}

void SliderGroup::RememberValues() {
    lastValues.clear();
    for (const Ref<Slider>& slider : sliders) lastValues.push_back(Round(slider->Value()));
}

namespace Varn::UI {

BindToggleData::BindToggleData(std::string _key, Ref<Toggle> _bindToggle, bool defaultValue)
    : ObservableData(std::move(_key)), toggle(_bindToggle) {
    if (toggle) toggle->onValueChanged.Add(this, &BindToggleData::OnToggled);
    BindToggleData::SetValue(defaultValue);
}

BindToggleData::~BindToggleData() {
    if (toggle) toggle->onValueChanged.Remove(this, &BindToggleData::OnToggled);
}

void BindToggleData::SetValue(bool value) {
    // Stored first, since a toggle that already stands at this value raises no event.
    _value = value;
    toggle ? toggle->SetOn(value) : OnValueChange();
}

void BindToggleData::OnToggled(bool on) {
    // Calls the base version, since the override would set the toggle again.
    ObservableData::SetValue(on);
}

} // namespace Varn::UI

REFLECT(SliderGroup, Component) {
    FIELDS(sliders);
    METHODS(ResetTotal);
}
