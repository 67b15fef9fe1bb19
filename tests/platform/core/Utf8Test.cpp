/*
 * Exercises UTF-8 decoding and encoding, upper-casing by language, and the choice of a system
 * language from locale variables. The last two run through tables of cases and print the input
 * when one fails. Variables are handed over through a lookup function, so the real environment of
 * the process plays no part.
 */
#include "platform/core/Platform.h"
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <map>

namespace islands {
namespace {

// The literal is in pieces because a hex escape takes in the hex digits that follow it: with the b
// joined on, \x80b would be read as one escape.
TEST(Utf8, MalformedBytesBecomeReplacementCharactersAndTheRestSurvives) {
    // A lone continuation byte, an overlong slash, a cut-off sequence at the end.
    const std::u32string decoded = DecodeUtf8(
        "a\x80"
        "b\xC0\xAF"
        "\xD0\x96\xE2\x82");
    // One U+FFFD stands for each bad byte, not for each bad sequence: C0 AF gives two, and so does
    // the cut-off E2 82, while D0 96 before it decodes to U+0416.
    EXPECT_EQ(decoded,
              (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD, 0x0416, 0xFFFD, 0xFFFD}));
    // The round trip mixes characters of one to four bytes.
    const std::string text = "Ж ğ İ ﻣ 😀";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
}

TEST(Utf8, UpperCaseFollowsTheLanguage) {
    struct Case {
        const char* in;
        const char* language;
        const char* out;
    };
    // Turkish maps dotted i to İ and dotless ı to I, German ß grows into SS, and Arabic has no
    // case, so it comes back unchanged.
    for (const Case& c :
         {Case{"interact", "English", "INTERACT"},
          Case{"istasyon ılık", "Turkish", "İSTASYON ILIK"},
          Case{"istasyon", "English", "ISTASYON"}, Case{"schließen", "German", "SCHLIESSEN"},
          Case{"пауза ёлка", "Russian", "ПАУЗА ЁЛКА"},
          Case{"trousse à côté œuvre", "French", "TROUSSE À CÔTÉ ŒUVRE"},
          Case{"añadir", "Spanish", "AÑADIR"}, Case{"إغلاق 3", "Arabic", "إغلاق 3"}})
        EXPECT_EQ(ToUpper(c.in, c.language), c.out) << c.in;
}

TEST(PlatformLanguage, TheLocaleVariablesNameTheSystemLanguageAsGettextReadsThem) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        const char* language;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE is a colon-separated list that goes
    // before them, and its empty entries are skipped, so ":tr" gives Turkish.
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "German"},
        {{{"LANG", "ar_EG.UTF-8"}}, "Arabic"},
        {{{"LANG", "pt_BR.UTF-8"}}, "Portuguese"},
        {{{"LANG", "ru_RU.UTF-8"}}, "Russian"},
        {{{"LANG", "tr_TR"}}, "Turkish"},
        {{{"LANG", "fr_FR@euro"}}, "French"},
        {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, "Spanish"},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, "German"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru:en"}}, "Russian"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ":tr"}}, "Turkish"},
        // gettext ignores LANGUAGE under the C locale.
        {{{"LC_ALL", "C"}, {"LANGUAGE", "ru"}}, "English"},
        {{{"LANG", "C.UTF-8"}}, "English"},
        {{}, "English"},
    };
    for (const Case& c : cases) {
        // An unset variable is reported as nullopt, which keeps it distinct from one set to an
        // empty string.
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(Platform::LanguageFromEnvironment(lookup), c.language)
            << (c.env.empty() ? "(nothing set)" : c.env.begin()->second);
    }
}

}  // namespace
}  // namespace islands
