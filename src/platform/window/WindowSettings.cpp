/*
 * Reads and writes the player's settings straight through the engine's SettingsStore and keeps no
 * copy. The readers give a default when a stored number is out of range; the size and sensitivity
 * setters clamp to the same range, then save at once. The volume setters store nothing themselves:
 * they look through the scenes for a component that takes a named operation. Rebinding is handed
 * to the binding services together with the store.
 */
#include "platform/window/WindowSettings.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/PadBindings.h"
#include "platform/settings/SettingsStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace islands {

float WindowSettings::StoredFloat(std::string_view key, float low, float high,
                                  float fallback) const {
    return _engine->GetSettings().GetFloatInRange(key, low, high, fallback);
}

int WindowSettings::StoredInt(std::string_view key, int low, int high, int fallback) const {
    return _engine->GetSettings().GetIntInRange(key, low, high, fallback);
}

float WindowSettings::SoundVolume() const {
    return StoredFloat(SoundVolumeKey, 0.0f, 1.0f, 1.0f);
}

float WindowSettings::VoiceVolume() const {
    return StoredFloat(VoiceVolumeKey, 0.0f, 1.0f, 1.0f);
}

bool WindowSettings::SetSoundVolume(float volume) {
    return CallVolume("SetSoundVolume", volume);
}

bool WindowSettings::SetVoiceVolume(float volume) {
    return CallVolume("SetVoiceVolume", volume);
}

bool WindowSettings::CallVolume(std::string_view operation, float volume) {
    // Clamped before the call, so the component gets at most 1: a volume of 1.5 arrives as 1.0.
    const float v = std::clamp(volume, 0.0f, 1.0f);
    std::vector<Component*> components;
    _engine->PersistentScene().FindComponents(components);
    _engine->ActiveScene().FindComponents(components);
    for (Component* c : components) {
        // Each component describes itself to a Fields that looks for this one operation. The first
        // that has it gets the call and ends the search, so a second taker would hear nothing.
        Fields ops(operation);
        c->Describe(ops);
        if (const auto* call = ops.FoundOperation()) {
            (*call)(OperationArg(v));
            return true;
        }
    }
    Log::Error("Window: nothing in the scenes takes '{}'.", operation);
    return false;
}

float WindowSettings::SenseRatio() const {
    return StoredFloat(SenseRatioKey, MinSenseRatio, MaxSenseRatio, 1.0f);
}

void WindowSettings::SetSenseRatio(float ratio) {
    SettingsStore& store = _engine->GetSettings();
    // The same bounds as in SenseRatio(), so a value written here is not refused when read: 5 is
    // stored as 3.
    store.SetFloat(SenseRatioKey, std::clamp(ratio, MinSenseRatio, MaxSenseRatio));
    store.Save("setting");
}

glm::ivec2 WindowSettings::Size() const {
    // A size read whole: one bad side gives the default window, not a strip of it.
    const int width = StoredInt(WidthKey, MinSize.x, MaxSize.x, -1);
    const int height = StoredInt(HeightKey, MinSize.y, MaxSize.y, -1);
    // The fallback of -1 lies below both minimums, so it can only mean a side that was not usable.
    // A stored 1920 by 50 has a height under 200, reads as 1920 by -1 and gives 1280 by 720.
    return width > 0 && height > 0 ? glm::ivec2(width, height) : DefaultSize;
}

void WindowSettings::SetSize(glm::ivec2 size) {
    SettingsStore& store = _engine->GetSettings();
    store.SetInt(WidthKey, std::clamp(size.x, MinSize.x, MaxSize.x));
    store.SetInt(HeightKey, std::clamp(size.y, MinSize.y, MaxSize.y));
    store.Save("setting");
}

WindowSettings::Mode WindowSettings::WindowMode() const {
    // The stored number is the enumerator's position, so reordering Mode would change what saved
    // settings mean, and a fourth mode needs a wider range here. A stored 5 reads as Windowed.
    return static_cast<Mode>(StoredInt(ModeKey, 0, 2, 0));
}

void WindowSettings::SetWindowMode(Mode mode) {
    SettingsStore& store = _engine->GetSettings();
    store.SetInt(ModeKey, static_cast<int>(mode));
    store.Save("setting");
}

bool WindowSettings::Vsync() const {
    return _engine->GetSettings().GetBool(VsyncKey, true);
}

void WindowSettings::SetVsync(bool on) {
    SettingsStore& store = _engine->GetSettings();
    store.SetBool(VsyncKey, on);
    store.Save("setting");
}

void WindowSettings::Rebind(std::string_view action, Key key) {
    _engine->Service<InputBindings>().RebindAndStore(action, key, _engine->GetSettings());
}

float WindowSettings::PadLookSensitivity() const {
    // Shares its bounds with SenseRatio() but has its own key, so the two change independently.
    return StoredFloat(PadLookSensitivityKey, MinSenseRatio, MaxSenseRatio, 1.0f);
}

void WindowSettings::SetPadLookSensitivity(float sensitivity) {
    SettingsStore& store = _engine->GetSettings();
    store.SetFloat(PadLookSensitivityKey, std::clamp(sensitivity, MinSenseRatio, MaxSenseRatio));
    store.Save("setting");
}

bool WindowSettings::PadRumble() const {
    return _engine->GetSettings().GetBool(PadRumbleKey, true);
}

void WindowSettings::SetPadRumble(bool on) {
    SettingsStore& store = _engine->GetSettings();
    store.SetBool(PadRumbleKey, on);
    store.Save("setting");
}

void WindowSettings::RebindPad(std::string_view action, PadButton button) {
    _engine->Service<PadBindings>().RebindAndStore(action, button, _engine->GetSettings());
}

}  // namespace islands
