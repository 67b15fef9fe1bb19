/*
 * Keeps a value within its range and mirrors it in an optional bar and text. The step buttons and
 * the named operation go through SetValue, which clamps, redraws and then raises the event. Awake
 * sets the value directly instead, so the initial clamp raises nothing.
 */
#include "platform/ui/Slider.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace islands {

void Slider::Describe(Fields& f) {
    f.Field("_minValue", _minValue);
    f.Field("_maxValue", _maxValue);
    f.Field("_step", _step);
    f.Field("_value", _value);
    f.Field("_fill", _fill);
    f.Field("_valueText", _valueText);
    f.Field("_decreaseButton", _decreaseButton);
    f.Field("_increaseButton", _increaseButton);
    // Equal bounds are reported too, because Show divides by their difference.
    if (f.GetMode() == Fields::Mode::Read && !(_maxValue > _minValue)) {
        f.Report("_maxValue", "expected a maximum above the minimum");
    }
    f.OperationFloat("SetValue", [this](float v) { SetValue(v); });
}

// Wired as it wakes, so a click in the first frame the slider shows already counts.
void Slider::Awake() {
    // The life token makes the button skip this listener once the slider is gone, when the
    // captured pointer would dangle.
    if (_decreaseButton)
        _decreaseButton->AddListener(LifeToken(), [this] { SetValue(_value - _step); });
    if (_increaseButton)
        _increaseButton->AddListener(LifeToken(), [this] { SetValue(_value + _step); });
    _value = std::clamp(_value, _minValue, _maxValue);
    Show();
}

void Slider::SetValue(float value) {
    const float clamped = std::clamp(value, _minValue, _maxValue);
    // Compared after clamping: at a maximum of 1, a step to 1.1 changes nothing and raises no
    // event.
    const bool changed = clamped != _value;
    _value = clamped;
    Show();
    if (changed) _valueChanged.Raise(_value);
}

void Slider::AddValueChangedListener(std::weak_ptr<const void> owner,
                                     std::function<void(float)> fn) {
    _valueChanged.Subscribe(std::move(owner), std::move(fn));
}

void Slider::RemoveAllValueChangedListeners() {
    _valueChanged.UnsubscribeAll();
}

void Slider::Show() {
    // In a range of 10 to 20, a value of 12.5 fills 0.25 of the bar.
    if (_fill) _fill->SetFillAmount((_value - _minValue) / (_maxValue - _minValue));
    if (_valueText) _valueText->SetString(fmt::format("{:.2f}", _value));
}

ISLANDS_REGISTER_COMPONENT(Slider)

}  // namespace islands
