/*
 * Switches a widget's UiRect between two pairs of anchors as the screen changes shape. Awake
 * stores the authored pair, which the switch back needs; OnEnable and LateUpdate then compare the
 * screen's sides and call Apply only on a change.
 */
#include "ui/PortraitAnchors.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace islands {

void PortraitAnchors::Describe(Fields& f) {
    f.Field("_portraitAnchorMin", _portraitAnchorMin);
    f.Field("_portraitAnchorMax", _portraitAnchorMax);
}

void PortraitAnchors::Awake() {
    _rect = GetComponent<UiRect>();
    if (!_rect) {
        Log::Error("PortraitAnchors on '{}' has no UiRect.", GetObject().Path());
        return;
    }
    _landscapeMin = _rect->AnchorMin();
    _landscapeMax = _rect->AnchorMax();
}

void PortraitAnchors::Apply(bool portrait) {
    // Recorded even without a rect, so LateUpdate does not call Apply again on the next frame.
    _portrait = portrait;
    if (!_rect) return;
    if (portrait)
        _rect->SetAnchors(_portraitAnchorMin, _portraitAnchorMax);
    else
        _rect->SetAnchors(_landscapeMin, _landscapeMax);
}

// A panel shown on a portrait screen stands in its place from its first frame.
void PortraitAnchors::OnEnable() {
    LateUpdate();
}

void PortraitAnchors::LateUpdate() {
    const glm::vec2 screen = GetEngine().Service<UiSystem>().ScreenSize();
    // A square screen counts as landscape: 720x1280 is portrait, 1280x720 and 800x800 are not.
    const bool portrait = screen.y > screen.x;
    if (portrait != _portrait) Apply(portrait);
}

ISLANDS_REGISTER_COMPONENT(PortraitAnchors)

}  // namespace islands
