/*
 * Turns a screen size into a canvas scale and a canvas size in its own units. Awake passes the
 * authored resolution and match through their setters, because Describe binds those fields
 * directly. ScaleFactor relies on that, as it divides by the reference resolution, and both Size
 * overloads build on it.
 */
#include "platform/ui/Canvas.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace islands {

void Canvas::Describe(Fields& f) {
    f.Field("_mode", _mode);
    f.Field("_referenceResolution", _referenceResolution);
    f.Field("_match", _match);
    f.Field("_worldSize", _worldSize);
    f.Field("_sortOrder", _sortOrder);
}

void Canvas::Awake() {
    // The click dispatcher must exist before the first click on this canvas arrives.
    GetEngine().Service<UiSystem>();
    SetReferenceResolution(_referenceResolution);
    SetMatch(_match);
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        Log::Error("Canvas '{}': reference resolution must be positive; keeping {}x{}.",
                   GetObject().Path(), _referenceResolution.x, _referenceResolution.y);
        // The current value can itself be bad when Awake passes the field to its own setter: an
        // authored 0x1080 falls back to 1920x1080.
        if (!(_referenceResolution.x > 0.0f && _referenceResolution.y > 0.0f))
            _referenceResolution = {1920.0f, 1080.0f};
        return;
    }
    _referenceResolution = resolution;
}

void Canvas::SetMatch(float match) {
    // std::clamp would pass NaN through, so non-finite input is handled first.
    _match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
}

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    if (_mode == CanvasMode::WorldSpace) return 1.0f;
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return 1.0f;
    // Blend in log space, so a screen twice as wide and half as tall keeps the scale at 1.
    const float byWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / _referenceResolution.y);
    // A 3840x1080 screen on a 1920x1080 reference gives logs 1 and 0; a match of 0.5 blends them
    // to 0.5, a scale of about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * _match);
}

glm::vec2 Canvas::Size(glm::vec2 screenSize) const {
    if (_mode == CanvasMode::WorldSpace) return _worldSize;
    return screenSize / ScaleFactor(screenSize);
}

glm::vec2 Canvas::Size() const {
    return Size(GetEngine().Service<UiSystem>().ScreenSize());
}

ISLANDS_REGISTER_COMPONENT(Canvas)

}  // namespace islands
