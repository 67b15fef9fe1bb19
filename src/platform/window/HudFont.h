#pragma once

#include <string>

struct ImFont;
struct ImFontAtlas;

namespace islands {

/// The interface's typeface: a TrueType font from the system, rasterised into Dear ImGui's
/// atlas with the scripts the game's languages use (Latin with its Turkish letters, Cyrillic,
/// and Arabic in its presentation forms, which right-to-left shaping produces). Without the
/// file the HUD falls back to ImGui's own font.
class HudFont {
public:
    /// DejaVu Sans, from Debian's fonts-dejavu-core.
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// The code point ranges the atlas holds, zero-terminated pairs.
    static const unsigned short* GlyphRanges();

    /// Adds the font at `pixels` tall to `atlas`; a file that is missing or unreadable is
    /// logged and ImGui's built-in font is added instead; an empty path takes the built-in
    /// font without a word. `fromFile` tells which.
    static ImFont* Add(ImFontAtlas& atlas, const std::string& path, float pixels, bool& fromFile);
};

}  // namespace islands
