/*
 * Lists, reads and changes the entries of a settings store from the command line. Parse sorts the
 * arguments into an Invocation, and Run checks its form and value before it opens the store and
 * carries out the verb. Mistakes in the command travel as UsageError up to RunSettingsCommand,
 * which prints them. The exit code is 0 on success, 1 for an unknown key or a failed save, and 2
 * for wrong usage or a store that cannot be opened.
 */
#include "SettingsCommand.h"

#include "platform/base/Log.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace islands {
namespace {

namespace fs = std::filesystem;
using ValueType = SettingsStore::ValueType;

constexpr std::string_view SettingsUsage =
    "usage: islands settings [--save PATH] list | get KEY | set KEY VALUE [--type int|float|string]"
    " | delete KEY | reset";

// Thrown from any depth of parsing or checking, always before the store is opened, so a usage
// mistake leaves no half-done change.
struct UsageError {
    std::string message;
};

// These names are both what `list` prints and what --type accepts, since ParseType searches
// through them; changing one changes both.
std::string_view TypeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

std::optional<ValueType> ParseType(std::string_view name) {
    for (ValueType type : {ValueType::Int, ValueType::Float, ValueType::String}) {
        if (TypeName(type) == name) return type;
    }
    return std::nullopt;
}

// Accepts the text only if all of it is the number: "12" passes, while "12x", " 12", "+12" and the
// empty text do not. A number too large for the type, such as 3000000000 for a 32-bit int, is
// refused as well and not clamped.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string ValueText(const SettingsStore::Entry& entry) {
    switch (entry.type) {
        case ValueType::Int:
            return fmt::format("{}", entry.intValue);
        // Shortest text that reads back as the same float.
        case ValueType::Float:
            return fmt::format("{}", entry.floatValue);
        case ValueType::String:
            return entry.stringValue;
    }
    return {};
}

// `list` promises one line per key, so a tab or newline inside a key or value is escaped.
std::string Escaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
            // The backslash is doubled so that a real tab, shown as \t, differs from a backslash
            // followed by a t, shown as \\t.
            case '\\':
                result += "\\\\";
                break;
            case '\t':
                result += "\\t";
                break;
            case '\n':
                result += "\\n";
                break;
            case '\r':
                result += "\\r";
                break;
            default:
                result += c;
        }
    }
    return result;
}

// The first word is the verb and the others its operands. The type stays empty unless --type was
// given, which lets Run refuse it for other verbs.
struct Invocation {
    fs::path savePath;
    std::optional<ValueType> type;
    std::vector<std::string> words;
};

// The path passed in holds unless --save replaces it; when an option is repeated, the last one
// wins.
Invocation Parse(const std::vector<std::string>& args, const fs::path& savePath) {
    Invocation invocation{savePath, std::nullopt, {}};
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Asked anywhere, help is all the command does.
        if (!optionsEnded && (arg == "--help" || arg == "-h"))
            return {savePath, std::nullopt, {"help"}};
        // Only a double dash marks an option, so `set KEY -5` works as typed. A key or value that
        // itself starts with two dashes must come after a bare "--".
        if (optionsEnded || !arg.starts_with("--")) {
            invocation.words.push_back(args[i]);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without an equals sign the position is npos and the whole argument is the name. Only the
        // first sign splits, so "--save=a=b" gives the path "a=b".
        const std::string_view name = arg.substr(0, equals);
        if (name != "--save" && name != "--type")
            throw UsageError{fmt::format("unknown option '{}'", arg)};
        std::string value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is used up as the value whatever it looks like, even if it starts
            // with dashes.
            value = args[++i];
        } else {
            throw UsageError{fmt::format("{} needs a value", name)};
        }
        if (name == "--save") {
            // Refused here because Run takes an empty path to mean the default store, and the
            // command would then act on a file the user did not name.
            if (value.empty()) throw UsageError{"--save needs a path"};
            invocation.savePath = value;
        } else {
            invocation.type = ParseType(value);
            if (!invocation.type)
                throw UsageError{fmt::format("unknown type '{}' (int, float or string)", value)};
        }
    }
    return invocation;
}

void ExpectWords(const Invocation& invocation, std::size_t count, std::string_view form) {
    // The verb is a word too, hence the one extra: `get KEY` has a count of 1 and two words.
    if (invocation.words.size() != count + 1)
        throw UsageError{fmt::format("usage: islands settings {}", form)};
}

int Run(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    if (invocation.words.empty()) throw UsageError{std::string(SettingsUsage)};
    const std::string& verb = invocation.words[0];
    if (verb == "help") {
        out << SettingsUsage << '\n';
        return 0;
    }
    if (verb == "list") {
        ExpectWords(invocation, 0, "list");
    } else if (verb == "get" || verb == "delete") {
        ExpectWords(invocation, 1, verb + " KEY");
    } else if (verb == "set") {
        ExpectWords(invocation, 2, "set KEY VALUE [--type int|float|string]");
    } else if (verb == "reset") {
        ExpectWords(invocation, 0, "reset");
    } else {
        throw UsageError{fmt::format("unknown subcommand '{}'; {}", verb, SettingsUsage)};
    }
    if (invocation.type && verb != "set") throw UsageError{"--type only goes with set"};

    // Parse the value before opening anything, so a typo never touches the file.
    const ValueType type = invocation.type.value_or(ValueType::Int);
    // At most one of these gets a value, and that later picks the setter; for a string both stay
    // empty.
    std::optional<int> intValue;
    std::optional<float> floatValue;
    if (verb == "set") {
        const std::string& text = invocation.words[2];
        // The assignment inside the condition keeps the parsed number and tests it at once.
        if (type == ValueType::Int && !(intValue = ParseNumber<int>(text))) {
            throw UsageError{
                fmt::format("'{}' is not an int (use --type for floats and strings)", text)};
        }
        if (type == ValueType::Float && !(floatValue = ParseNumber<float>(text))) {
            throw UsageError{fmt::format("'{}' is not a float", text)};
        }
    }

    const fs::path path =
        invocation.savePath.empty() ? SettingsStore::DefaultPath() : invocation.savePath;
    // Beside a running game: no lock of its own, and a file it cannot read stays as it is.
    SettingsStore::Opened opened = SettingsStore::TryOpen(path, {.moveAside = false});
    if (!opened.store) {
        err << "islands settings: " << opened.error << '\n';
        return 2;
    }
    const auto& store = opened.store;
    // Returns the exit code, so a verb that changes the store can end with it; until then the
    // change has not been saved by this command.
    auto save = [&] {
        if (store->Save("inspector")) return 0;
        err << "islands settings: saving '" << path.string() << "' failed\n";
        return 1;
    };
    auto noKey = [&](const std::string& key) {
        err << "islands settings: no key '" << key << "' in '" << path.string() << "'\n";
        return 1;
    };

    // Unreadable rows are kept apart from the entries, so list, get and delete have to look in
    // both places.
    const auto& badRows = store->BadRows();
    const auto bad = [&](const std::string& key) {
        return std::find_if(badRows.begin(), badRows.end(),
                            [&](const SettingsStore::BadRow& row) { return row.key == key; });
    };
    if (verb == "list") {
        // Rows the game cannot read are shown as they stand, in key order with the rest.
        std::vector<std::pair<std::string, std::string>> lines;
        for (const SettingsStore::Entry& entry : store->Entries()) {
            lines.emplace_back(
                entry.key, std::string(TypeName(entry.type)) + '\t' + Escaped(ValueText(entry)));
        }
        for (const SettingsStore::BadRow& row : badRows)
            lines.emplace_back(row.key, "bad: " + row.storedAs + '\t' + Escaped(row.value));
        // Sorted before the keys are escaped, so the order follows the keys as stored.
        std::sort(lines.begin(), lines.end());
        for (const auto& [key, rest] : lines) out << Escaped(key) << '\t' << rest << '\n';
        return 0;
    }
    if (verb == "reset") {
        store->DeleteAll();
        return save();
    }
    const std::string& key = invocation.words[1];
    if (verb == "set") {
        // Exactly one of the three setters runs, since the parsed values and the type exclude each
        // other.
        if (intValue) store->SetInt(key, *intValue);
        if (floatValue) store->SetFloat(key, *floatValue);
        if (type == ValueType::String) store->SetString(key, invocation.words[2]);
        return save();
    }
    // Held in a local because the iterator found below points into it and is used after the
    // search.
    const auto entries = store->Entries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const SettingsStore::Entry& e) { return e.key == key; });
    if (it == entries.end() && bad(key) == badRows.end()) return noKey(key);
    if (verb == "get") {
        // Printed without the escaping `list` applies, so a script gets the value itself, line
        // breaks included. A bad row gives its stored text and still counts as found.
        out << (it != entries.end() ? ValueText(*it) : bad(key)->value) << '\n';
        return 0;
    }
    // Reached for bad rows as well, as the check above lets their keys through.
    store->DeleteKey(key);
    return save();
}

}  // namespace

int RunSettingsCommand(const std::vector<std::string>& args, const fs::path& savePath,
                       std::ostream& out, std::ostream& err) {
    // Only usage mistakes are turned into an exit code here; any other exception goes on to the
    // caller.
    try {
        return Run(Parse(args, savePath), out, err);
    } catch (const UsageError& e) {
        err << "islands settings: " << e.message << '\n';
        return 2;
    }
}

}  // namespace islands
