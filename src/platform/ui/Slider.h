#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <memory>
#include <vector>

namespace islands {

class Button;
class Image;
class Text;

/// A value between a minimum and a maximum that the player moves in steps with its two
/// buttons (so a click, a tap or a `click` line of an input script works it), shown as the
/// fill of a bar and as a number.
class Slider final : public Component {
public:
    float Value() const { return _value; }
    /// Clamps into the range, shows it, and tells the listeners when it changed.
    void SetValue(float value);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }

    /// Listeners hear the new value; one whose owner is gone is skipped.
    void AddValueChangedListener(std::weak_ptr<const void> owner, std::function<void(float)> fn);
    void RemoveAllValueChangedListeners();

    void Describe(Fields& f) override;
    void Awake() override;

private:
    void Show();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _step = 0.1f;
    float _value = 0.5f;
    Image* _fill = nullptr;
    Text* _valueText = nullptr;
    Button* _decreaseButton = nullptr;
    Button* _increaseButton = nullptr;
    Event<float> _valueChanged;
};

}  // namespace islands
