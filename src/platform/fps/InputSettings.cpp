/*
 * Holds the two look sensitivities for the current engine, with setters that keep the old value
 * when given a bad one.
 */
#include "platform/fps/InputSettings.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

#include <cmath>

namespace islands {

InputSettings::InputSettings(Engine&) {}

InputSettings& InputSettings::Current() {
    return Engine::Current().Service<InputSettings>();
}

void InputSettings::SetHorizontalSensitivity(float degreesPerPixel) {
    // Refuses NaN and both infinities. Zero and negative values are finite and are stored as
    // given.
    if (!std::isfinite(degreesPerPixel)) {
        Log::Error("InputSettings: horizontal sensitivity must be a number");
        return;
    }
    _horizontal = degreesPerPixel;
}

void InputSettings::SetVerticalSensitivity(float degreesPerPixel) {
    if (!std::isfinite(degreesPerPixel)) {
        Log::Error("InputSettings: vertical sensitivity must be a number");
        return;
    }
    _vertical = degreesPerPixel;
}

}  // namespace islands
