/*
 * Works out the system language from locale variables and passes web addresses to an opener.
 * LanguageFromEnvironment chooses one locale string, and LanguageFromLocale reduces it to a
 * language code and looks that up in a fixed table. The variables are read through a function, so
 * the same rules run on the real environment or on supplied values.
 */
#include "platform/core/Platform.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace islands {

Platform::Platform() {
    _systemLanguage = LanguageFromEnvironment([](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    });
}

std::string Platform::LanguageFromEnvironment(const EnvironmentLookup& env) {
    // Unset and empty variables are treated alike, so an empty LC_ALL lets LC_MESSAGES or LANG
    // decide.
    auto get = [&](const char* name) {
        std::optional<std::string> v = env(name);
        return v ? *v : std::string();
    };
    // As gettext reads it: the first of LC_ALL, LC_MESSAGES and LANG that is set names the
    // locale; LANGUAGE, a list of preferences, overrides it unless the locale is "C".
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = get(name);
        if (!locale.empty()) break;
    }
    const std::string preferences = get("LANGUAGE");
    // When none of the three variables is set the locale is empty, not "C", so the preferences
    // still count.
    if (!preferences.empty() && locale != "C" && locale != "POSIX") {
        std::size_t start = 0;
        while (start <= preferences.size()) {
            // After the last colon find returns npos, which min turns into the end of the text.
            // For ":uk:ru" the empty first entry is skipped, then characters 1 to 2 give "uk",
            // hence Ukrainian.
            const std::size_t end = std::min(preferences.find(':', start), preferences.size());
            const std::string entry = preferences.substr(start, end - start);
            if (!entry.empty() && entry != "C" && entry != "POSIX")
                return LanguageFromLocale(entry);
            start = end + 1;
        }
    }
    return LanguageFromLocale(locale);
}

std::string Platform::LanguageFromLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> table[] = {
        {"en", "English"}, {"ru", "Russian"}, {"de", "German"},     {"fr", "French"},
        {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"uk", "Ukrainian"},
        {"pl", "Polish"},  {"tr", "Turkish"}, {"zh", "Chinese"},    {"ja", "Japanese"},
        {"ko", "Korean"},  {"nl", "Dutch"},   {"cs", "Czech"},      {"be", "Belarusian"},
        {"ar", "Arabic"},
    };
    // "ru_RU.UTF-8", "ar_EG", "de@euro": the language code ends at the territory, codeset
    // or modifier.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [prefix, language] : table) {
        // The whole code must match, so a longer code that merely begins with "en" is not taken
        // for English here.
        if (code == prefix) return language;
    }
    return "English";
}

void Platform::OpenUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Error("Refusing to open an address that is not a web address: {}", url);
        return;
    }
    // Recorded even when no opener is set; refused addresses have already returned and are not
    // listed.
    _openedUrls.push_back(url);
    Log::Info("Open URL: {}", url);
    if (_urlOpener) _urlOpener(url);
}

}  // namespace islands
