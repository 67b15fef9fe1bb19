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

bool IsVowelMark(char32_t c) {
    return (c >= 0x064B && c <= 0x0652) || c == 0x0670;
}

std::u32string VisualLine(const std::u32string& line) {
    if (line.empty()) return line;
    std::vector<FriBidiChar> logical(line.begin(), line.end());
    const auto n = static_cast<FriBidiStrIndex>(logical.size());
    std::vector<FriBidiChar> visual(logical.size() + 1, 0);
    std::vector<FriBidiStrIndex> toVisual(logical.size(), 0);
    // The paragraph takes the direction of its first strong letter, so an Arabic label
    // reads from the right and an English one with an Arabic name inside from the left.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // log2vis also joins Arabic letters (FRIBIDI_FLAGS_ARABIC is in its default flags), the
    // vowel marks being transparent to joining.
    if (!fribidi_log2vis(logical.data(), n, &direction, visual.data(), toVisual.data(), nullptr,
                         nullptr))
        return line;
    // A vowel mark (harakat, shadda) has no width of its own and is drawn from where the pen
    // stands to its right: it goes just before its letter in drawing order, over that letter.
    std::vector<std::u32string> marksBefore(logical.size());
    std::vector<bool> isMark(logical.size(), false);
    for (std::size_t i = 0; i < logical.size(); ++i) {
        if (!IsVowelMark(line[i])) continue;
        std::size_t base = i;
        while (base > 0 && IsVowelMark(line[base])) --base;
        isMark[static_cast<std::size_t>(toVisual[i])] = true;
        if (!IsVowelMark(line[base]))
            marksBefore[static_cast<std::size_t>(toVisual[base])].push_back(line[i]);
    }
    std::u32string out;
    out.reserve(logical.size());
    for (std::size_t v = 0; v < logical.size(); ++v) {
        if (isMark[v]) continue;
        out += marksBefore[v];
        const char32_t c = static_cast<char32_t>(visual[v]);
        // Joining leaves zero-width marks where ligatures merged two letters.
        if (c == 0xFEFF || c == 0x200D || c == 0x200C) continue;
        // The lone hamza joins nothing, so shaping leaves it in the base block; its one
        // presentation form keeps every drawn Arabic letter in U+FE70–U+FEFF.
        out.push_back(c == 0x0621 ? 0xFE80 : c);
    }
    return out;
}

}  // namespace

bool HasRightToLeft(std::string_view text) {
    for (char32_t c : DecodeUtf8(text)) {
        if (IsRightToLeftLetter(c)) return true;
    }
    return false;
}

std::vector<std::string> WrapForDisplay(
    std::string_view text, float maxWidth,
    const std::function<float(std::string_view display)>& displayWidth) {
    const std::u32string logical = DecodeUtf8(text);
    std::vector<std::string> lines;
    const auto fits = [&](const std::u32string& line) {
        return displayWidth(ShapeForDisplay(EncodeUtf8(line))) <= maxWidth;
    };
    const auto emit = [&](std::u32string line) {
        while (!line.empty() && line.back() == U' ') line.pop_back();
        lines.push_back(ShapeForDisplay(EncodeUtf8(line)));
    };
    std::size_t start = 0;
    while (start <= logical.size()) {
        const std::size_t end = std::min(logical.find(U'\n', start), logical.size());
        const std::u32string paragraph = logical.substr(start, end - start);
        std::u32string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            // The next word with the spaces after it.
            std::size_t next = paragraph.find(U' ', i);
            next = next == std::u32string::npos ? paragraph.size() : next;
            while (next < paragraph.size() && paragraph[next] == U' ') ++next;
            const std::u32string word = paragraph.substr(i, next - i);
            if (fits(line + word)) {
                line += word;
            } else if (!line.empty()) {
                emit(line);
                line.clear();
                continue;  // the word starts the next line
            } else {
                // A word wider than a line is cut where it overflows, at least one letter a line.
                std::size_t cut = 1;
                while (cut < word.size() && fits(word.substr(0, cut + 1))) ++cut;
                emit(word.substr(0, cut));
                next = i + cut;
            }
            i = next;
        }
        emit(line);
        start = end + 1;
    }
    return lines;
}

std::string ShapeForDisplay(std::string_view text) {
    const std::u32string logical = DecodeUtf8(text);
    if (!HasRightToLeft(text)) return std::string(text);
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
