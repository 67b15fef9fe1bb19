#pragma once

#include <string>

namespace islands {

/// One named text of the localization table, in each of the seven languages the game ships.
struct TextItem {
    std::string Name;
    std::string EnText;
    std::string RuText;
    std::string FrenchText;
    std::string GermanText;
    std::string SpanishText;
    std::string ArabText;
    std::string TurkishText;

    TextItem() = default;
    TextItem(std::string name, std::string en, std::string ru, std::string french,
             std::string german, std::string spanish, std::string arab, std::string turkish)
        : Name(std::move(name)),
          EnText(std::move(en)),
          RuText(std::move(ru)),
          FrenchText(std::move(french)),
          GermanText(std::move(german)),
          SpanishText(std::move(spanish)),
          ArabText(std::move(arab)),
          TurkishText(std::move(turkish)) {}

    /// The text for a language named as Platform::SystemLanguage names it; English for every
    /// language the table has no column for.
    const std::string& TextFor(const std::string& language) const {
        if (language == "Arabic") return ArabText;
        if (language == "French") return FrenchText;
        if (language == "German") return GermanText;
        if (language == "Russian") return RuText;
        if (language == "Spanish") return SpanishText;
        if (language == "Turkish") return TurkishText;
        return EnText;
    }

    bool operator==(const TextItem&) const = default;
};

}  // namespace islands
