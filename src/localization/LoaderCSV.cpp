/*
 * Downloads the rows of an online sheet and turns them into the localization table file.
 * ReadSettings gathers and checks the address, the id and the key; LoadSpreadsheet uses them
 * without checking again, so settings built by hand must keep the same rules. The answer then
 * passes through SheetJSONResponse and ConvertToLocalizationData, and writing the file comes last,
 * so a failure in an earlier step leaves the old table in place.
 */
#include "localization/LoaderCSV.h"

#include "localization/LocalizationManager.h"
#include "localization/SheetJSONResponse.h"
#include "platform/base/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/settings/SettingsStore.h"

#include <fmt/format.h>

#include <algorithm>

namespace islands {

namespace {

// The id is joined into the request path unescaped, so a character such as '/', '?' or '%' would
// change which address is asked for. An empty id is refused too.
bool IsSafeSheetId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<LoaderCSV::Settings> LoaderCSV::ReadSettings(const SettingsStore* store,
                                                           const EnvironmentLookup& env,
                                                           std::string& error) {
    // A variable that is set but empty counts as absent, and the stored setting is tried next. A
    // null key skips the store, so the API key can come from the environment alone; a null store
    // gives empty strings as well.
    auto read = [&](const char* variable, const char* key) {
        if (std::optional<std::string> v = env(variable); v && !v->empty()) return *v;
        return store && key ? store->GetString(key) : std::string();
    };
    Settings settings;
    settings.BaseUrl = read(BaseUrlVariable, BaseUrlKey);
    settings.SheetId = read(SheetIdVariable, SheetIdKey);
    settings.KeyValue = read(KeyVariable, nullptr);
    if (settings.BaseUrl.empty()) {
        error =
            fmt::format("no sheet address: set {} or the setting {}", BaseUrlVariable, BaseUrlKey);
        return std::nullopt;
    }
    if (settings.SheetId.empty()) {
        error = fmt::format("no sheet id: set {} or the setting {}", SheetIdVariable, SheetIdKey);
        return std::nullopt;
    }
    if (settings.KeyValue.empty()) {
        error = fmt::format("no API key: set {}", KeyVariable);
        return std::nullopt;
    }
    // The key travels in a header: a line break in it would start headers of its own.
    if (std::any_of(settings.KeyValue.begin(), settings.KeyValue.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        error = fmt::format("the API key in {} holds a control character", KeyVariable);
        return std::nullopt;
    }
    if (!IsSafeSheetId(settings.SheetId)) {
        error = "the sheet id may hold only letters, digits, '-' and '_'";
        return std::nullopt;
    }
    std::string origin, target;
    // The sheet id is appended to this address, so a query or fragment would swallow it: a base
    // ending in "?a=1" would give "?a=1/ID/values/A2:H", with the id outside the path.
    if (!HttpClient::SplitUrl(settings.BaseUrl, origin, target) ||
        settings.BaseUrl.find_first_of("?#") != std::string::npos) {
        error = "the sheet address is not an http or https address: " + settings.BaseUrl;
        return std::nullopt;
    }
    // The key goes in a header; over plain http anyone on the way could read it.
    if (!HttpClient::IsPrivateSafe(settings.BaseUrl)) {
        error = "the sheet address must be https (plain http only to this machine): " +
                settings.BaseUrl;
        return std::nullopt;
    }
    // RequestUrl joins the parts without a separator, so the slash must be there. Calling back()
    // is valid because an empty address has already returned above.
    if (settings.BaseUrl.back() != '/') settings.BaseUrl += '/';
    return settings;
}

// A base ending in "/v4/spreadsheets/" and the id "abc" give an address ending in
// "/v4/spreadsheets/abc/values/A2:H".
std::string LoaderCSV::RequestUrl(const Settings& settings) {
    return settings.BaseUrl + settings.SheetId + ValuesUrl;
}

bool LoaderCSV::LoadSpreadsheet(const Settings& settings, const std::filesystem::path& tableFile,
                                std::ostream* verbose) {
    HttpRequest request;
    request.url = RequestUrl(settings);
    request.headers.emplace_back(KeyHeader, settings.KeyValue);
    request.maxBodyBytes = MaxAnswerBytes;
    request.deadlineSec = settings.DeadlineSec;
    if (verbose) *verbose << "GET " << request.url << " (key in " << KeyHeader << ")\n";
    const HttpResponse response = HttpClient::Send(request);
    if (!response.connected) {
        if (verbose) *verbose << "no answer: " << response.error << "\n";
        Log::Error("network error");
        Log::Warning("no answer from the sheet ({}); the table is unchanged", response.error);
        return false;
    }
    if (verbose)
        *verbose << "HTTP " << response.status << ", " << response.body.size() << " bytes\n";
    // An error page can look like a sheet; only the sheet's own answer replaces the table.
    if (response.status != 200) {
        Log::Error("Response is broken.");
        Log::Warning("the sheet answered HTTP {}; the table is unchanged", response.status);
        return false;
    }
    const std::optional<SheetJSONResponse> sheet = SheetJSONResponse::Parse(response.body);
    if (!sheet) {
        Log::Error("Response is broken.");
        return false;
    }
    // One named row is enough to pass the check below. Unnamed rows beside it are kept and written
    // too, so blank lines in the sheet become items with an empty name.
    LocalizationData data;
    ConvertToLocalizationData(sheet->values, data);
    if (verbose) *verbose << data.LocalizationItems.size() << " items\n";
    // A table without one named text would turn every text of the game into its name.
    if (std::none_of(data.LocalizationItems.begin(), data.LocalizationItems.end(),
                     [](const TextItem& item) { return !item.Name.empty(); })) {
        Log::Error("Response is broken.");
        Log::Warning("the sheet holds no named row; the table is unchanged");
        return false;
    }
    // The reason for a failed write is logged inside UpdateLocalizationData, so nothing is added
    // here.
    if (!LocalizationManager::UpdateLocalizationData(data, tableFile)) return false;
    Log::Info("Localization data updated!");
    return true;
}

void LoaderCSV::ConvertToLocalizationData(const std::vector<std::vector<std::string>>& rows,
                                          LocalizationData& data) {
    std::vector<TextItem> items;
    items.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) {
        // Guards the index, since rows differ in length: a row holding "Play", "Start" and one
        // more cell fills Name, EnText and RuText and leaves the other five texts empty.
        auto cell = [&](std::size_t i) { return i < row.size() ? row[i] : std::string(); };
        // The cells go in by position, so the constructor's parameter order must match the sheet's
        // columns. All eight are strings: a swapped pair would still compile and file texts under
        // the wrong language.
        items.emplace_back(cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7));
    }
    // Assigning the whole vector replaces whatever items the caller's data held before.
    data.LocalizationItems = std::move(items);
}

}  // namespace islands
