#include "ToolCommands.h"

#include "localization/LoaderCSV.h"
#include "platform/content/Content.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace islands {

namespace {

constexpr const char* Usage =
    "usage: islands localization pull [--save PATH] [--content DIR] [--verbose]";

// Every line the tool prints passes through here: should any library ever put the key in a
// message, it is cut out before it is shown.
std::string Redacted(std::string text, const std::string& secret) {
    if (secret.empty()) return text;
    constexpr std::string_view Mark = "[key]";
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + Mark.size()))
        text.replace(at, secret.size(), Mark);
    return text;
}

}  // namespace

int RunLocalizationCommand(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
    std::filesystem::path save, content = Content::BuiltInFolder();
    bool verbose = false, pull = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--save" || a == "--content") && i + 1 < args.size()) {
            (a == "--save" ? save : content) = args[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "pull" && !pull) {
            pull = true;
        } else {
            err << Usage << "\n";
            return 2;
        }
    }
    if (!pull) {
        err << Usage << "\n";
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
    std::unique_ptr<SettingsStore> store =
        SettingsStore::Open(save.empty() ? SettingsStore::DefaultPath() : save);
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
        err << (level == LogLevel::Error ? "error: " : "") << Redacted(std::string(line), key)
            << "\n";
    });
    std::ostringstream trace;
    const bool ok =
        LoaderCSV::LoadSpreadsheet(*settings, content / "LocalizationData.json", &trace);
    if (verbose) out << Redacted(trace.str(), key);
    return ok ? 0 : 1;
}

}  // namespace islands
