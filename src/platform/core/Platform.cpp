#include "platform/core/Platform.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <utility>

namespace islands {

Platform::Platform() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* name : names) {
        const char* v = std::getenv(name);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    _systemLanguage = LanguageFromLocale(locale);
}

std::string Platform::LanguageFromLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> table[] = {
        {"en", "English"}, {"ru", "Russian"}, {"de", "German"},     {"fr", "French"},
        {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"uk", "Ukrainian"},
        {"pl", "Polish"},  {"tr", "Turkish"}, {"zh", "Chinese"},    {"ja", "Japanese"},
        {"ko", "Korean"},  {"nl", "Dutch"},   {"cs", "Czech"},      {"be", "Belarusian"},
    };
    const std::string code = locale.substr(0, 2);
    for (const auto& [prefix, language] : table) {
        if (code == prefix) return language;
    }
    return "English";
}

void Platform::OpenUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Error("Refusing to open an address that is not a web address: {}", url);
        return;
    }
    _openedUrls.push_back(url);
    Log::Info("Open URL: {}", url);
    if (_urlOpener) _urlOpener(url);
}

}  // namespace islands
