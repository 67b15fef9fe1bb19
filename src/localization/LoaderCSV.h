#pragma once

#include "localization/LocalizationData.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace islands {

class SettingsStore;

/// The development tool that refreshes the localization table from the online sheet: one
/// GET of the sheet's values (row 2 on, columns A to H, the API key in a header), then the
/// table file rewritten from the rows.
class LoaderCSV {
public:
    static constexpr const char* ValuesUrl = "/values/A2:H";
    static constexpr const char* KeyHeader = "X-Goog-Api-Key";
    // Where the address, the sheet and the key come from: the environment first, then the
    // stored settings for the two that are not secret. The key is never stored.
    static constexpr const char* BaseUrlVariable = "ISLANDS_SHEET_BASE_URL";
    static constexpr const char* SheetIdVariable = "ISLANDS_SHEET_ID";
    static constexpr const char* KeyVariable = "ISLANDS_SHEET_API_KEY";
    static constexpr const char* BaseUrlKey = "LocalizationSheetBaseUrl";
    static constexpr const char* SheetIdKey = "LocalizationSheetId";
    // The whole table in seven languages is well under 1 MB.
    static constexpr std::size_t MaxAnswerBytes = 4u << 20;

    struct Settings {
        std::string BaseUrl;  // up to and including "/v4/spreadsheets/"
        std::string SheetId;
        std::string KeyValue;
        double DeadlineSec = 30.0;  // for the whole exchange
    };
    using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

    /// The tool's settings, or nullopt with `error` saying which one is missing or unsafe: an
    /// address that is not https (plain http only to this machine), a sheet id with
    /// anything but letters, digits, '-' and '_', or a key holding a control character (a
    /// line break would add headers). The error never holds the key.
    static std::optional<Settings> ReadSettings(const SettingsStore* store,
                                                const EnvironmentLookup& env, std::string& error);

    /// The request's address (without the key, which travels in a header).
    static std::string RequestUrl(const Settings& settings);

    /// Fetches the sheet and replaces `tableFile`. Logs "network error" when no whole answer
    /// came within the deadline and the size limit, "Response is broken." when the answer is
    /// not a 200 or holds no named row (the file is then untouched, and a warning says why),
    /// and "Localization data updated!" once written. `verbose`, when given,
    /// gets the address, the status and the row count; never the key.
    static bool LoadSpreadsheet(const Settings& settings, const std::filesystem::path& tableFile,
                                std::ostream* verbose = nullptr);

    /// One item per row in row order, cells A to H as name and the seven texts. The sheet
    /// service leaves out a row's trailing empty cells, so a short row is completed with
    /// empty texts; cells past H are not read.
    static void ConvertToLocalizationData(const std::vector<std::vector<std::string>>& rows,
                                          LocalizationData& data);
};

}  // namespace islands
