#include "platform/dialogue/DialogueSystem.h"

#include <utility>

namespace islands {

std::string DialogueSystem::LanguageCode(const std::string& systemLanguage) {
    static const std::pair<const char*, const char*> table[] = {
        {"English", "en"}, {"Russian", "ru"}, {"German", "de"},     {"French", "fr"},
        {"Spanish", "es"}, {"Italian", "it"}, {"Portuguese", "pt"}, {"Ukrainian", "uk"},
        {"Polish", "pl"},  {"Turkish", "tr"}, {"Chinese", "zh"},    {"Japanese", "ja"},
        {"Korean", "ko"},  {"Dutch", "nl"},   {"Czech", "cs"},      {"Belarusian", "be"},
        {"Arabic", "ar"},
    };
    for (const auto& [name, code] : table) {
        if (systemLanguage == name) return code;
    }
    return "en";
}

}  // namespace islands
