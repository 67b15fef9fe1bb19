#include "ui/FrameCounter.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"
#include "ui/DebugText.h"

#include <fmt/format.h>

namespace islands {

void FrameCounter::Start() {
    _shown = GetEngine().GetSettings().GetBool(ShownKey);
}

void FrameCounter::SetShown(bool shown) {
    _shown = shown;
    SettingsStore& settings = GetEngine().GetSettings();
    settings.SetBool(ShownKey, shown);
    settings.Save("setting");
}

void FrameCounter::Update() {
    if (GetEngine().GetInput().GetKeyDown(Key::F3)) SetShown(!_shown);
    if (DebugText* debug = DebugText::Instance(); debug && _shown)
        debug->AddText(fmt::format("FPS: {}", _lastFps));
    _timer += GetEngine().GetTime().UnscaledDeltaTime();
    ++_counter;
    // Sixty frame times of 1/60 s sum to a hair under a second in floats; without the slack
    // a steady 60 frames per second would read 61.
    if (_timer >= 1.0f - 1e-4f) {
        _lastFps = _counter;
        _timer = 0.0f;
        _counter = 0;
    }
}

ISLANDS_REGISTER_COMPONENT(FrameCounter)

}  // namespace islands
