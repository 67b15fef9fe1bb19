#pragma once

#include "platform/core/Component.h"
#include "platform/ui/WidgetRect.h"

#include <glm/glm.hpp>

namespace islands {

class Canvas;

/// Where a widget sits inside its parent widget (or its canvas). Anchors are fractions
/// (0..1) of the parent's rect: equal anchors pin a point of the parent, spread anchors
/// stretch with it. `_sizeDelta` is the size beyond the anchors' span, and
/// `_anchoredPosition` moves the pivot from the anchors' reference point, so a widget
/// anchored to a corner keeps its distance to that corner when the window changes size.
class UiRect final : public Component {
public:
    void Describe(Fields& f) override;

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { _anchoredPosition = position; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 size) { _sizeDelta = size; }

    /// The canvas this widget belongs to (on its object or the nearest parent), or null.
    Canvas* GetCanvas() const;
    /// The widget's rect in its canvas's units for the engine's current screen size.
    WidgetRect Rect() const;
    /// The widget's rect for a screen of that size.
    WidgetRect Rect(glm::vec2 screenSize) const;
    /// The rect this widget would have inside a parent rect.
    WidgetRect RectWithin(const WidgetRect& parent) const;

private:
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace islands
