#pragma once

#include "platform/core/Component.h"

namespace islands {

class Image;

/// A bar whose fill shows a value from 0 to 1: the boss's health, the beam's time left.
class FantomHealthBlock final : public Component {
public:
    /// Shows or hides the bar's object.
    void Enable(bool enable);
    /// Sets the fill image's fill amount.
    void UpdateHealth(float fillAmount);

    void Describe(Fields& f) override;

private:
    Image* _healthFillImage = nullptr;
};

}  // namespace islands
