#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

/// The text as a left-to-right renderer must draw it, glyph by glyph: right-to-left runs
/// (Arabic, Hebrew) put in visual order and Arabic letters replaced by their joined
/// presentation forms (U+FE70–U+FEFF), each line on its own; an Arabic vowel mark, which has
/// no width, goes just before its letter, so a glyph-by-glyph renderer draws it over that
/// letter. Text with no right-to-left letter comes back unchanged. UTF-8 in and out.
std::string ShapeForDisplay(std::string_view text);

/// Whether the text holds a right-to-left letter, so its display differs from its logical
/// order.
bool HasRightToLeft(std::string_view text);

/// The text's lines as a left-to-right renderer draws them within `maxWidth`: broken in
/// logical order (after spaces, and inside a word that is wider than a line), then each line
/// shaped for display, so the first line read is the top one in either direction.
/// `displayWidth` measures a line as it is drawn.
std::vector<std::string> WrapForDisplay(
    std::string_view text, float maxWidth,
    const std::function<float(std::string_view display)>& displayWidth);

}  // namespace islands
