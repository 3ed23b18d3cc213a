#pragma once

#include <optional>

#include "engine/ui/text.h"
#include "game/core/observable_data.h"
#include "game/ui/ui_base.h"

/// Ties sliders to one total: raising one takes from the remainder and then from another, and what lowering
/// one frees goes to another.
class SliderGroup final : public Component {
public:
    float totalCount() const { return total; }
    /// What no slider holds.
    float leftCount() const { return left; }

    /// The group does nothing before the first call.
    void ResetTotal(float _total);
    void OnSliderValueChange(int index, float lastValue, float value);
    /// Takes what the sliders hold beyond the total from the first that has as much.
    void CheckTotal();

    void OnStart() override;
    void OnFrame() override;

    List<Ref<Slider>> sliders;
    /// Runs after every change.
    Action UpdateFinishAct;

private:
    std::optional<int> NextCompensator(int movedIndex);
    float RoundedSum() const;
    void RememberValues();

    List<float> lastValues;
    float total = 0;
    float left = 0;
    bool Inited = false;
    bool SliderHasChange = false;
    /// The slider that compensated last.
    int tempIndex = 0;
    /// Whether the last change was a rise.
    bool valueAdd = true;
};

namespace Varn::UI {

/// An observable value that a text shows, in place of the "{0}" of a format.
template <class T>
class BindTextData : public ObservableData<T> {
public:
    BindTextData(std::string key, Ref<Text> bindText, std::string format)
        : ObservableData<T>(std::move(key)), text(bindText), pattern(std::move(format)) {}

    Ref<Text> BindText() const { return text; }
    const std::string& Format() const { return pattern; }

    void OnValueChange() override {
        ObservableData<T>::OnValueChange();
        if (text) text->SetText(FormatText(pattern, this->_value));
    }

private:
    Ref<Text> text;
    std::string pattern;
};

/// An observable flag that follows a toggle and moves it. With a toggle, only a change is announced.
class BindToggleData : public ObservableData<bool> {
public:
    BindToggleData(std::string _key, Ref<Toggle> _bindToggle, bool defaultValue);
    ~BindToggleData() override;

    Ref<Toggle> BindToggle() const { return toggle; }
    void SetValue(bool value) override;

private:
    void OnToggled(bool on);

    Ref<Toggle> toggle;
};

} // namespace Varn::UI

using Varn::UI::BindTextData;
using Varn::UI::BindToggleData;
