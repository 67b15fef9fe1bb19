#include "platform/window/WindowSettings.h"

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/PadBindings.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <string>
#include <vector>

namespace islands {

float WindowSettings::SoundVolume() const {
    return _engine->GetSettings().GetFloat(SoundVolumeKey, 1.0f);
}

float WindowSettings::VoiceVolume() const {
    return _engine->GetSettings().GetFloat(VoiceVolumeKey, 1.0f);
}

bool WindowSettings::SetSoundVolume(float volume) {
    return CallVolume("SetSoundVolume", volume);
}

bool WindowSettings::SetVoiceVolume(float volume) {
    return CallVolume("SetVoiceVolume", volume);
}

bool WindowSettings::CallVolume(std::string_view operation, float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    std::vector<Component*> components;
    _engine->PersistentScene().FindComponents(components);
    _engine->ActiveScene().FindComponents(components);
    for (Component* c : components) {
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
    return std::clamp(_engine->GetSettings().GetFloat(SenseRatioKey, 1.0f), MinSenseRatio,
                      MaxSenseRatio);
}

void WindowSettings::SetSenseRatio(float ratio) {
    SettingsStore& store = _engine->GetSettings();
    store.SetFloat(SenseRatioKey, std::clamp(ratio, MinSenseRatio, MaxSenseRatio));
    store.Save();
}

glm::ivec2 WindowSettings::Size() const {
    const SettingsStore& store = _engine->GetSettings();
    const glm::ivec2 size(store.GetInt(WidthKey, DefaultSize.x),
                          store.GetInt(HeightKey, DefaultSize.y));
    return size.x >= 320 && size.y >= 200 ? size : DefaultSize;
}

void WindowSettings::SetSize(glm::ivec2 size) {
    SettingsStore& store = _engine->GetSettings();
    store.SetInt(WidthKey, std::max(size.x, 320));
    store.SetInt(HeightKey, std::max(size.y, 200));
    store.Save();
}

WindowSettings::Mode WindowSettings::WindowMode() const {
    const int mode = _engine->GetSettings().GetInt(ModeKey, 0);
    return mode >= 0 && mode <= 2 ? static_cast<Mode>(mode) : Mode::Windowed;
}

void WindowSettings::SetWindowMode(Mode mode) {
    SettingsStore& store = _engine->GetSettings();
    store.SetInt(ModeKey, static_cast<int>(mode));
    store.Save();
}

bool WindowSettings::Vsync() const {
    return _engine->GetSettings().GetBool(VsyncKey, true);
}

void WindowSettings::SetVsync(bool on) {
    SettingsStore& store = _engine->GetSettings();
    store.SetBool(VsyncKey, on);
    store.Save();
}

void WindowSettings::Rebind(std::string_view action, Key key) {
    _engine->Service<InputBindings>().RebindAndStore(action, key, _engine->GetSettings());
}

float WindowSettings::PadLookSensitivity() const {
    return std::clamp(_engine->GetSettings().GetFloat(PadLookSensitivityKey, 1.0f), MinSenseRatio,
                      MaxSenseRatio);
}

void WindowSettings::SetPadLookSensitivity(float sensitivity) {
    SettingsStore& store = _engine->GetSettings();
    store.SetFloat(PadLookSensitivityKey, std::clamp(sensitivity, MinSenseRatio, MaxSenseRatio));
    store.Save();
}

bool WindowSettings::PadRumble() const {
    return _engine->GetSettings().GetBool(PadRumbleKey, true);
}

void WindowSettings::SetPadRumble(bool on) {
    SettingsStore& store = _engine->GetSettings();
    store.SetBool(PadRumbleKey, on);
    store.Save();
}

void WindowSettings::RebindPad(std::string_view action, PadButton button) {
    _engine->Service<PadBindings>().RebindAndStore(action, button, _engine->GetSettings());
}

}  // namespace islands
