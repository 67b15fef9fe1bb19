#pragma once

namespace islands {

class Engine;

/// The player's look sensitivity: degrees turned per pixel of pointer (or touch) motion,
/// horizontally and vertically. One per engine (Engine::Service), so every run starts from
/// the defaults.
class InputSettings {
public:
    static constexpr float DefaultSensitivity = 0.1f;

    explicit InputSettings(Engine& engine);

    /// The settings of the current engine.
    static InputSettings& Current();

    float HorizontalSensitivity() const { return _horizontal; }
    float VerticalSensitivity() const { return _vertical; }
    /// A value that is not a finite number is logged and skipped.
    void SetHorizontalSensitivity(float degreesPerPixel);
    void SetVerticalSensitivity(float degreesPerPixel);

private:
    float _horizontal = DefaultSensitivity;
    float _vertical = DefaultSensitivity;
};

}  // namespace islands
