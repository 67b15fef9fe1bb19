#pragma once

#include <string>
#include <string_view>

namespace islands {

/// The text as a left-to-right renderer must draw it, glyph by glyph: right-to-left runs
/// (Arabic, Hebrew) put in visual order and Arabic letters replaced by their joined
/// presentation forms (U+FE70–U+FEFF), each line on its own; Arabic vowel marks are left
/// out, since a glyph-by-glyph renderer cannot place them over their letters. Text with no
/// right-to-left letter comes back unchanged. UTF-8 in and out.
std::string ShapeForDisplay(std::string_view text);

}  // namespace islands
