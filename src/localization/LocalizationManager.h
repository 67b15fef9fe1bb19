#pragma once

#include "localization/LocalizationData.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace islands {

/// Every player-facing text the code and the scene look up. The table file
/// (LocalizationData.json in the content folder) and the system language are read once, at
/// the first lookup of the run; there is no language switch while the game runs.
class Engine;

class LocalizationManager {
public:
    static constexpr const char* TableFile = "LocalizationData.json";

    /// The item's text in the system language (English for languages without a column). A
    /// name missing from the table gives the name itself, and is logged once per run, so a
    /// gap shows on screen and in the log instead of an empty label.
    static std::string GetText(std::string_view itemName);
    /// The item's text with its places "{0}", "{1}", ... filled from `values` in order, each
    /// the first time it occurs; a place with no value stays as it is. Filled by hand, so a
    /// translation with a stray brace shows as written instead of failing.
    static std::string Format(std::string_view itemName, std::initializer_list<std::string> values);
    static bool IsRussian();
    /// The language the texts are in, as Platform::SystemLanguage names it.
    static const std::string& Language();
    static const LocalizationData& Data();

    /// Writes the table as the indented document, replacing `file` whole (a run that stops
    /// midway leaves the old file). The running game keeps the table it read at start.
    /// Returns false and logs when the file cannot be written.
    static bool UpdateLocalizationData(const LocalizationData& data,
                                       const std::filesystem::path& file);

    /// The engine's own texts in the player's language: the dialogue system takes the system
    /// language and shows its lines, speakers and choices through this table, and the
    /// widgets that make up a text (a quick slot's item name) look it up here.
    static void ApplyToEngine(Engine& engine);

    /// The table file of the content the game runs on.
    static std::filesystem::path TablePath();
};

}  // namespace islands
