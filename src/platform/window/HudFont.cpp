#include "platform/window/HudFont.h"

#include "platform/base/Log.h"

#include <imgui.h>

#include <filesystem>
#include <system_error>

namespace islands {

const unsigned short* HudFont::GlyphRanges() {
    static const ImWchar ranges[] = {
        0x0020, 0x00FF,  // Basic Latin and Latin-1
        0x0100, 0x017F,  // Latin Extended-A (ğ, ı, İ, ş)
        0x0400, 0x052F,  // Cyrillic and its supplement
        0x064B, 0x0652,  // Arabic vowel marks, drawn over their letters
        0x0670, 0x0670,  // the superscript alef
        0x2010, 0x205E,  // dashes, quotes, the ellipsis
        0xFE70, 0xFEFF,  // Arabic presentation forms B
        0,
    };
    return ranges;
}

ImFont* HudFont::Add(ImFontAtlas& atlas, const std::string& path, float pixels, bool& fromFile) {
    fromFile = false;
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
        ImFontConfig config;
        // Two samples across each pixel keep small texts even when they are scaled.
        config.OversampleH = 2;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        if (ImFont* font = atlas.AddFontFromFileTTF(path.c_str(), pixels, &config, GlyphRanges())) {
            fromFile = true;
            return font;
        }
    }
    if (!path.empty())
        Log::Warning("Window: no interface font at {}; using the built-in one.", path);
    ImFontConfig config;
    config.SizePixels = pixels;
    return atlas.AddFontDefault(&config);
}

}  // namespace islands
