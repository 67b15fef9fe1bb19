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
        // Joining leaves zero-width marks where ligatures merged two letters.
        if (visual[i] == 0xFEFF || visual[i] == 0x200D || visual[i] == 0x200C) continue;
        out.push_back(static_cast<char32_t>(visual[i]));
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
