#pragma once

#include <string>
#include <string_view>

namespace islands {

/// UTF-8 to code points. A malformed byte becomes U+FFFD, so text from a file or the network
/// never stops a reader halfway.
std::u32string DecodeUtf8(std::string_view text);
/// Code points to UTF-8; surrogates and values beyond U+10FFFF become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

/// Upper case by the rules of a language, named as Platform::SystemLanguage names it
/// ("Turkish" maps i to İ and ı to I; German ß becomes SS). Covers Latin with its
/// supplements, Greek and Cyrillic; other scripts (Arabic) have no case and pass unchanged.
std::string ToUpper(std::string_view text, std::string_view language);

}  // namespace islands
