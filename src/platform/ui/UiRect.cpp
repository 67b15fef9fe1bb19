/*
 * Works out a widget's rectangle by climbing the object tree. Rect recurses through the nearest
 * ancestors until a canvas turns the screen size into a rect, and RectWithin then places each
 * widget inside its parent's result on the way back. No result is stored, so a changed parent or
 * screen size shows in the next call.
 */
#include "platform/ui/UiRect.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace islands {

void UiRect::Describe(Fields& f) {
    f.Field("_anchorMin", _anchorMin);
    f.Field("_anchorMax", _anchorMax);
    f.Field("_pivot", _pivot);
    f.Field("_anchoredPosition", _anchoredPosition);
    f.Field("_sizeDelta", _sizeDelta);
}

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
}

Canvas* UiRect::GetCanvas() const {
    return GetObject().GetComponentInParent<Canvas>();
}

WidgetRect UiRect::Rect() const {
    return Rect(GetEngine().Service<UiSystem>().ScreenSize());
}

WidgetRect UiRect::Rect(glm::vec2 screenSize) const {
    // The canvas's own object spans the whole canvas, whatever its anchors say.
    if (const Canvas* own = GetComponent<Canvas>()) return own->Rect(screenSize);
    // With neither a UiRect nor a canvas above, this stays a zero rect at the origin, and the
    // anchors have no effect.
    WidgetRect parent;
    for (const Object* o = GetObject().Parent(); o; o = o->Parent()) {
        if (const UiRect* r = o->GetComponent<UiRect>()) {
            parent = r->Rect(screenSize);
            break;
        }
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            parent = c->Rect(screenSize);
            break;
        }
    }
    return RectWithin(parent);
}

WidgetRect UiRect::RectWithin(const WidgetRect& parent) const {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 anchorLow = parent.Min + parentSize * _anchorMin;
    const glm::vec2 anchorHigh = parent.Min + parentSize * _anchorMax;
    // Spread anchors of 0 and 1 in a parent 200 wide with a size delta of -20 give 180; with pivot
    // 0.5 the widget runs from 10 to 190.
    const glm::vec2 size = (anchorHigh - anchorLow) + _sizeDelta;
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    WidgetRect r;
    r.Min = pivotAt - size * _pivot;
    r.Max = r.Min + size;
    return r;
}

ISLANDS_REGISTER_COMPONENT(UiRect)

}  // namespace islands
