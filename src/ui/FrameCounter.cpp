#include "ui/FrameCounter.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "ui/DebugText.h"

#include <fmt/format.h>

namespace islands {

void FrameCounter::Update() {
    if (DebugText* debug = DebugText::Instance()) debug->AddText(fmt::format("FPS: {}", _lastFps));
    _timer += GetEngine().GetTime().UnscaledDeltaTime();
    ++_counter;
    if (_timer >= 1.0f) {
        _lastFps = _counter;
        _timer = 0.0f;
        _counter = 0;
    }
}

ISLANDS_REGISTER_COMPONENT(FrameCounter)

}  // namespace islands
