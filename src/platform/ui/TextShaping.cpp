#include "platform/ui/TextShaping.h"

#include "platform/core/Utf8.h"

#include <fribidi.h>

#include <vector>

namespace islands {

namespace {

bool IsRightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

std::u32string VisualLine(const std::u32string& line) {
    if (line.empty()) return line;
    std::vector<FriBidiChar> logical(line.begin(), line.end());
    std::vector<FriBidiChar> visual(logical.size() + 1, 0);
    // The paragraph takes the direction of its first strong letter, so an Arabic label
    // reads from the right and an English one with an Arabic name inside from the left.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // log2vis also joins Arabic letters (FRIBIDI_FLAGS_ARABIC is in its default flags).
    if (!fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &direction,
                         visual.data(), nullptr, nullptr, nullptr))
        return line;
    std::u32string out;
    out.reserve(logical.size());
    for (std::size_t i = 0; i < logical.size(); ++i) {
        const char32_t c = static_cast<char32_t>(visual[i]);
        // Joining leaves zero-width marks where ligatures merged two letters.
        if (c == 0xFEFF || c == 0x200D || c == 0x200C) continue;
        // Vowel marks (harakat, shadda) need a renderer that places them over their letter;
        // drawn glyph by glyph they would sit between letters. Arabic reads well without
        // them, as most print is written.
        if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) continue;
        // The lone hamza joins nothing, so shaping leaves it in the base block; its one
        // presentation form keeps every drawn Arabic glyph in U+FE70–U+FEFF.
        out.push_back(c == 0x0621 ? 0xFE80 : c);
    }
    return out;
}

}  // namespace

std::string ShapeForDisplay(std::string_view text) {
    const std::u32string logical = DecodeUtf8(text);
    bool rightToLeft = false;
    for (char32_t c : logical) rightToLeft = rightToLeft || IsRightToLeftLetter(c);
    if (!rightToLeft) return std::string(text);
    std::u32string out;
    std::size_t start = 0;
    while (start <= logical.size()) {
        const std::size_t end = std::min(logical.find(U'\n', start), logical.size());
        out += VisualLine(logical.substr(start, end - start));
        if (end < logical.size()) out.push_back(U'\n');
        start = end + 1;
    }
    return EncodeUtf8(out);
}

}  // namespace islands
