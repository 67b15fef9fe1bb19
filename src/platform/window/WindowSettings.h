#pragma once

#include "platform/input/Key.h"
#include "platform/input/PadButton.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace islands {

class Engine;

/// What the settings panel changes, kept in the stored settings. The volumes go through the
/// authored operations a volume slider in content would call ("SetSoundVolume",
/// "SetVoiceVolume"), so the game stores them and sets its mixer as it always does; the look
/// sensitivity is the game's "SenseRatio"; the window's own choices (size, mode, vsync, the
/// pad's look and rumble) have keys of their own; keys are rebound through InputBindings and
/// pad buttons through PadBindings, both kept for later sessions.
class WindowSettings {
public:
    static constexpr std::string_view SoundVolumeKey = "SoundVolume";
    static constexpr std::string_view VoiceVolumeKey = "VoiceVolume";
    static constexpr std::string_view SenseRatioKey = "SenseRatio";
    static constexpr float MinSenseRatio = 0.33f;
    static constexpr float MaxSenseRatio = 3.0f;
    static constexpr std::string_view WidthKey = "WindowWidth";
    static constexpr std::string_view HeightKey = "WindowHeight";
    static constexpr std::string_view ModeKey = "WindowMode";
    static constexpr std::string_view VsyncKey = "WindowVsync";
    static constexpr glm::ivec2 DefaultSize{1280, 720};
    static constexpr glm::ivec2 MinSize{320, 200};
    static constexpr glm::ivec2 MaxSize{16384, 16384};
    static constexpr std::string_view PadLookSensitivityKey = "PadLookSensitivity";
    static constexpr std::string_view PadRumbleKey = "PadRumble";

    enum class Mode { Windowed, Borderless, Fullscreen };

    explicit WindowSettings(Engine& engine) : _engine(&engine) {}

    /// 0..1; a stored value outside reads as 1.
    float SoundVolume() const;
    float VoiceVolume() const;
    /// 0..1; false (and logged) when nothing in the scenes takes the volume.
    bool SetSoundVolume(float volume);
    bool SetVoiceVolume(float volume);
    float SenseRatio() const;
    /// Kept within MinSenseRatio..MaxSenseRatio.
    void SetSenseRatio(float ratio);

    glm::ivec2 Size() const;
    void SetSize(glm::ivec2 size);
    Mode WindowMode() const;
    void SetWindowMode(Mode mode);
    bool Vsync() const;
    void SetVsync(bool on);

    void Rebind(std::string_view action, Key key);

    /// The right stick's own sensitivity, kept within MinSenseRatio..MaxSenseRatio.
    float PadLookSensitivity() const;
    void SetPadLookSensitivity(float sensitivity);
    /// Whether the pad rumbles (on unless the player turned it off).
    bool PadRumble() const;
    void SetPadRumble(bool on);
    void RebindPad(std::string_view action, PadButton button);

private:
    bool CallVolume(std::string_view operation, float volume);
    // A value stored by hand that no setting of ours writes reads as the default, with one
    // warning naming the key for each bad value (the store keeps count).
    float StoredFloat(std::string_view key, float low, float high, float fallback) const;
    int StoredInt(std::string_view key, int low, int high, int fallback) const;

    Engine* _engine;
};

}  // namespace islands
