#pragma once

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <string_view>

namespace islands {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<std::string_view, 9> Names{
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

/// A text widget: the string shown in its rect, its font size, colour and alignment.
class Text final : public Component {
public:
    void Describe(Fields& f) override;

    const std::string& String() const { return _text; }
    void SetString(std::string text) { _text = std::move(text); }
    /// The string as a renderer draws it, glyph by glyph left to right (ShapeForDisplay):
    /// right-to-left scripts in visual order and Arabic joined. String() keeps the logical
    /// text that code reads and edits.
    const std::string& DisplayString() const;
    float FontSize() const { return _fontSize; }
    /// Sizes below 1 are raised to 1.
    void SetFontSize(float size);
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

private:
    std::string _text;
    mutable std::string _display;  // shaped form of _displayOf
    mutable std::string _displayOf;
    mutable bool _displayValid = false;
    float _fontSize = 24.0f;
    glm::vec4 _color{1.0f};
    TextAlignment _alignment = TextAlignment::MiddleCenter;
};

}  // namespace islands
