/*
 * Decodes UTF-8 into code points, encodes them back, and upper-cases text by way of both. ToUpper
 * decodes the whole string, maps it one code point at a time through UpperOf and encodes the
 * result, so the case rules never deal with byte sequences. Both directions put Replacement where
 * a value is not a character, so bad input yields a visible mark instead of an error.
 */
#include "platform/core/Utf8.h"

namespace islands {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// One code point in, one out, unchanged when no range matches; ß needs two letters, so ToUpper
// deals with it before calling this. The Turkish pair comes first because the ASCII range would
// turn i into a plain I.
char32_t UpperOf(char32_t c, bool turkish) {
    if (turkish) {
        if (c == U'i') return 0x0130;
        if (c == 0x0131) return U'I';
    }
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c == 0x00B5) return 0x039C;
    // Latin-1: à…þ except ÷; ÿ has its capital in Latin Extended-A.
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return c - 0x20;
    if (c == 0x00FF) return 0x0178;
    // Must stay ahead of the pairs below: 0131 is odd, so their c - 1 would give 0130, the dotted
    // capital.
    if (c == 0x0131) return U'I';
    // Latin Extended-A alternates capital, small in pairs, with the run 0139…0148 and
    // 0179…017E shifted by one; ĸ and ŉ have no capital.
    if ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177))
        return (c % 2 == 1) ? c - 1 : c;
    // Here the capitals are the odd ones: ń (0144) gives 0143, and 0143 stays as it is.
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))
        return (c % 2 == 0) ? c - 1 : c;
    if (c == 0x017F) return U'S';
    // Greek.
    if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) return c - 0x20;
    // The final sigma shares its capital with σ; taking off 0x20 would give 03A2, which is no
    // letter.
    if (c == 0x03C2) return 0x03A3;
    // Cyrillic: а…я, ѐ…џ, and the paired letters from Ѡ on.
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
        (c >= 0x04D0 && c <= 0x052F))
        return (c % 2 == 1) ? c - 1 : c;
    return c;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            c = b & 0x07;
        } else {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before a byte past the end is
        // read.
        bool ok = i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not characters.
        static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 AF give 0x2F, below the 0x80 that a two-byte form must reach, so they are
        // refused.
        if (ok && (c < Smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
            ok = false;
        if (!ok) {
            out.push_back(Replacement);
            // Gives up one byte only, so what follows gets its own chance: E2 41 becomes U+FFFD
            // and then A.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = Replacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // é (00E9) splits into 3 and 0x29, giving the bytes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string ToUpper(std::string_view text, std::string_view language) {
    const bool turkish = language == "Turkish";
    std::u32string out;
    for (char32_t c : DecodeUtf8(text)) {
        if (c == 0x00DF) {
            out += U"SS";
            continue;
        }
        out.push_back(UpperOf(c, turkish));
    }
    return EncodeUtf8(out);
}

}  // namespace islands
