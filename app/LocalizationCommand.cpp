#include "ToolCommands.h"

#include "localization/LoaderCSV.h"
#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/settings/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace islands {

namespace {

constexpr const char* LocalizationUsage =
    "usage: islands localization pull [--save PATH] [--content DIR] [--verbose]";

// Shorter than this, a "key" would be cut out of ordinary words; no real key is that short.
constexpr std::size_t ShortestScrubbedKey = 8;

bool KeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// Every line the tool prints passes through here: should any library ever put the key in a
// message, it is cut out before it is shown. Only whole occurrences go, so a message that
// merely holds the key's letters inside a word stays readable.
std::string RedactedKey(std::string text, const std::string& secret) {
    if (secret.size() < ShortestScrubbedKey) return text;
    constexpr std::string_view Mark = "[key]";
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        const std::size_t end = at + secret.size();
        const bool whole = (at == 0 || !KeyCharacter(text[at - 1])) &&
                           (end == text.size() || !KeyCharacter(text[end]));
        if (whole) {
            text.replace(at, secret.size(), Mark);
            at += Mark.size();
        } else {
            ++at;
        }
    }
    return text;
}

}  // namespace

int RunLocalizationCommand(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
    std::filesystem::path save, content = Content::BuiltInFolder();
    bool verbose = false, pull = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h" || a == "help") {
            out << LocalizationUsage << "\n";
            return 0;
        }
        if ((a == "--save" || a == "--content") && i + 1 < args.size()) {
            (a == "--save" ? save : content) = args[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "pull" && !pull) {
            pull = true;
        } else {
            err << LocalizationUsage << "\n";
            return 2;
        }
    }
    if (!pull) {
        err << LocalizationUsage << "\n";
        return 2;
    }
    if (content.empty()) {
        err << "islands: no built-in island beside the game; give --content DIR\n";
        return 2;
    }
    const auto env = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // The pull only reads the save, beside a running game: one that is not there is not
    // made, and one it cannot read is left as it stands.
    const std::filesystem::path savePath = save.empty() ? SettingsStore::DefaultPath() : save;
    std::unique_ptr<SettingsStore> store;
    std::error_code missing;
    if (std::filesystem::exists(savePath, missing)) {
        SettingsStore::Opened opened = SettingsStore::TryOpen(savePath, {.moveAside = false});
        if (!opened.store) {
            err << "islands: localization: " << opened.error << "\n";
            return 2;
        }
        store = std::move(opened.store);
    }
    std::string error;
    const std::optional<LoaderCSV::Settings> settings =
        LoaderCSV::ReadSettings(store.get(), env, error);
    if (!settings) {
        err << "islands: localization: " << error << "\n";
        return 1;
    }
    const std::string key = settings->KeyValue;
    // The command ends the process, so its sink stays.
    Log::SetSink([&err, key](LogLevel level, std::string_view line) {
        err << (level == LogLevel::Error ? "error: " : "") << RedactedKey(std::string(line), key)
            << "\n";
    });
    std::ostringstream trace;
    const bool ok =
        LoaderCSV::LoadSpreadsheet(*settings, content / "LocalizationData.json", &trace);
    if (verbose) out << RedactedKey(trace.str(), key);
    return ok ? 0 : 1;
}

}  // namespace islands
