/*
 * Counts down in game time, writes the whole seconds left into a text each frame, and hides its
 * object after a delay. Show starts or restarts the count, Update drives it, and the Hide routine
 * finishes it.
 */
#include "ui/AdNotificationBlock.h"

#include "localization/LocalizationManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace islands {

void AdNotificationBlock::Describe(Fields& f) {
    f.Field("_notificationText", _notificationText);
    f.Field("_hideDelay", _hideDelay);
}

void AdNotificationBlock::Show(int showTime) {
    GetObject().SetActive(true);
    // Cancels a hide still pending from an earlier countdown, which would otherwise switch the new
    // notice off midway.
    StopAllRoutines();
    _timer = static_cast<float>(showTime);
    _isActive = true;
}

void AdNotificationBlock::Update() {
    if (!_isActive) return;
    _timer -= GetEngine().GetTime().DeltaTime();
    if (_timer < 0.0f) {
        // Clamped so that the last text reads 0 and not a negative number; UpdateText below still
        // runs on this frame.
        _timer = 0.0f;
        _isActive = false;
        StopAllRoutines();
        StartRoutine(Hide(_hideDelay));
    }
    UpdateText(_timer);
}

// Rounds up, so 2.1 seconds left shows 3 and 0.4 shows 1.
void AdNotificationBlock::UpdateText(float time) {
    if (!_notificationText) return;
    _notificationText->SetString(fmt::format("{} {}...",
                                             LocalizationManager::GetText("adNotification"),
                                             static_cast<int>(std::ceil(time))));
}

Routine AdNotificationBlock::Hide(float delay) {
    co_await Wait::Seconds(delay);
    GetObject().SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(AdNotificationBlock)

}  // namespace islands
