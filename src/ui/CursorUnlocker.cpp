#include "ui/CursorUnlocker.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

void CursorUnlocker::Describe(Fields& f) {
    f.Field("_forceUnlock", _forceUnlock);
}

void CursorUnlocker::Start() {
    _isActive = GetEngine().GetPlatform().IsMobile();
}

// After every Update, so nothing that locks the cursor during the frame has the last word.
void CursorUnlocker::LateUpdate() {
    if (!_isActive && !_forceUnlock) return;
    Platform& platform = GetEngine().GetPlatform();
    platform.SetCursorLocked(false);
    platform.SetCursorVisible(true);
}

ISLANDS_REGISTER_COMPONENT(CursorUnlocker)

}  // namespace islands
