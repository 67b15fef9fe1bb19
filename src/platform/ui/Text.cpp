/*
 * Loads a text widget's fields and reshapes its string for drawing when that string differs from
 * the one last shaped.
 */
#include "platform/ui/Text.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/TextShaping.h"

#include <cmath>

namespace islands {

void Text::Describe(Fields& f) {
    f.Field("_text", _text);
    f.Field("_fontSize", _fontSize);
    f.Field("_color", _color);
    f.Field("_alignment", _alignment);
    // Reading writes the field directly, so the loaded size passes through the setter to get its
    // limits.
    if (f.GetMode() == Fields::Mode::Read) SetFontSize(_fontSize);
    f.OperationString("SetText", [this](const std::string& text) { SetString(text); });
}

void Text::SetFontSize(float size) {
    // NaN and infinity become 1 too.
    _fontSize = std::isfinite(size) && size >= 1.0f ? size : 1.0f;
}

const std::string& Text::DisplayString() const {
    if (!_displayValid || _displayOf != _text) {
        _display = ShapeForDisplay(_text);
        _displayOf = _text;
        _displayValid = true;
    }
    return _display;
}

ISLANDS_REGISTER_COMPONENT(Text)

}  // namespace islands
