/*
 * Reads an input script into entries, each an InputEvent with the frame or game time it belongs
 * to. Load checks and reads the file, then hands its text to Parse, which strips comments, splits
 * each line into words, handles the leading "clock", "frame" or "time" itself and leaves the
 * command to ParseCommand. The first bad line ends parsing with an error naming file and line, and
 * the entries read so far are dropped. AddAtFrame and AddAtTime append entries from code and
 * refuse negative frames and times as Parse does.
 */
#include "platform/input/InputScript.h"

#include "platform/base/Log.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace islands {
namespace {

// A script written on Windows ends its lines with "\r\n", and editors leave stray "\r"s.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into line, not copies, so they stay valid only as long as the script text
// does. Runs of blanks give no empty words, and a blank line gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts a word only as a whole: "12" gives 12, but "12x" and, for an int, "1.5" give nullopt, as
// does a value out of range for T.
template <typename T>
std::optional<T> ParseNumber(std::string_view word) {
    // from_chars rejects a leading '+', which people write; skip it unless a sign follows.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-' && word[1] != '+')
        word.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which would pass the check above.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Reads one line's command; returns the error text, empty when it parsed.
std::string ParseCommand(const std::vector<std::string_view>& words, std::vector<InputEvent>& out) {
    const std::string_view command = words[0];
    const std::size_t args = words.size() - 1;
    // Counts the words after the command: "key W" has one where two are wanted, so its error ends
    // in "got 1 word".
    auto wantArgs = [&](std::size_t n, std::string_view usage) -> std::string {
        if (args == n) return {};
        return fmt::format("'{}' takes {}, got {} word{}", Log::Quoted(command), usage, args,
                           args == 1 ? "" : "s");
    };
    auto key = [&](std::string_view name, Key& k) -> std::string {
        const std::optional<Key> parsed = ParseKey(name);
        if (!parsed) return fmt::format("unknown key '{}'", Log::Quoted(name));
        k = *parsed;
        return {};
    };

    if (command == "key") {
        if (std::string e = wantArgs(2, "a key name and down or up"); !e.empty()) return e;
        Key k{};
        if (std::string e = key(words[1], k); !e.empty()) return e;
        if (words[2] != "down" && words[2] != "up") {
            return fmt::format("expected 'down' or 'up' after the key, got '{}'",
                               Log::Quoted(words[2]));
        }
        out.push_back(InputEvent::KeyChange(k, words[2] == "down"));
        return {};
    }
    if (command == "tap") {
        if (std::string e = wantArgs(1, "a key name"); !e.empty()) return e;
        Key k{};
        if (std::string e = key(words[1], k); !e.empty()) return e;
        // Both events get the line's frame or time. Input::GetKey still reads true when press and
        // release fall in one frame.
        out.push_back(InputEvent::KeyChange(k, true));
        out.push_back(InputEvent::KeyChange(k, false));
        return {};
    }
    if (command == "click") {
        if (std::string e = wantArgs(1, "one widget path"); !e.empty()) return e;
        out.push_back(InputEvent::Click(std::string(words[1])));
        return {};
    }
    // The four vector commands take the same arguments, so only the factory differs; a null make
    // means that no command matched.
    InputEvent (*make)(glm::vec2) = nullptr;
    if (command == "move") make = &InputEvent::Move;
    if (command == "look") make = &InputEvent::Look;
    if (command == "pointer") make = &InputEvent::Pointer;
    if (command == "scroll") make = &InputEvent::Scroll;
    if (!make) return fmt::format("unknown command '{}'", Log::Quoted(command));
    if (std::string e = wantArgs(2, "two numbers"); !e.empty()) return e;
    glm::vec2 v{};
    for (int i = 0; i < 2; ++i) {
        const std::optional<float> n = ParseNumber<float>(words[1 + i]);
        if (!n) return fmt::format("'{}' is not a number", Log::Quoted(words[1 + i]));
        v[i] = *n;
    }
    out.push_back(make(v));
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName,
                                              std::string& error) {
    InputScript script;
    int lineNumber = 0;
    std::vector<InputEvent> events;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        // With no newline left, substr takes the rest, so a last line without one is still read.
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }

        const std::vector<std::string_view> words = SplitWords(line);
        // Blank and comment-only lines are skipped after being counted, so the line numbers in
        // errors match the file.
        if (words.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = fmt::format("{}:{}: {}", fileName, lineNumber, what);
            return std::nullopt;
        };

        // The date and time must form one word, which is kept as text without a check of its
        // format. The line may stand anywhere in the script, but only once.
        if (words[0] == "clock") {
            if (words.size() != 2) return fail("'clock' needs one date and time");
            if (!script._clockStart.empty()) return fail("a second 'clock' line");
            script._clockStart = std::string(words[1]);
            continue;
        }
        Entry entry;
        entry.line = lineNumber;
        if (words[0] == "frame") {
            if (words.size() < 2) return fail("'frame' needs a frame number");
            const std::optional<int> frame = ParseNumber<int>(words[1]);
            if (!frame) return fail(fmt::format("bad frame number '{}'", Log::Quoted(words[1])));
            if (*frame < 0)
                return fail(fmt::format("frame {} is before the first frame, 0", *frame));
            entry.frame = *frame;
        } else if (words[0] == "time") {
            if (words.size() < 2) return fail("'time' needs a time in seconds");
            const std::optional<double> time = ParseNumber<double>(words[1]);
            if (!time) return fail(fmt::format("bad time '{}'", Log::Quoted(words[1])));
            if (*time < 0.0) return fail(fmt::format("time {} is before the start, 0", *time));
            entry.atTime = true;
            entry.time = *time;
        } else {
            return fail(fmt::format("expected 'frame N' or 'time S' first, got '{}'",
                                    Log::Quoted(words[0])));
        }
        // The command begins at the third word. This check also gives ParseCommand the non-empty
        // list it needs to read words[0].
        if (words.size() < 3)
            return fail(
                fmt::format("missing command after '{} {}'", words[0], Log::Quoted(words[1])));

        events.clear();
        const std::vector<std::string_view> command(words.begin() + 2, words.end());
        if (std::string what = ParseCommand(command, events); !what.empty()) return fail(what);
        for (InputEvent& event : events) {
            entry.event = std::move(event);
            // A "tap" yields two events, so entry is copied rather than moved: its line and its
            // frame or time serve for both.
            script._entries.push_back(entry);
        }
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // Only a regular file of bounded size: /dev/zero or a pipe would be read until memory ran
    // out.
    std::error_code ec;
    // A missing path passes this check and the size check, and is reported when the open fails.
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = fmt::format("{}: the input script must be a regular file", path);
        return std::nullopt;
    }
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > MaxFileBytes) {
        error = fmt::format("{}: the input script is {} bytes, more than the {} allowed", path,
                            size, MaxFileBytes);
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("{}: cannot open the input script", path);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing, which sets only text's fail bit; the empty string then parses
    // to a script without entries.
    text << file.rdbuf();
    if (file.bad()) {
        error = fmt::format("{}: cannot read the input script", path);
        return std::nullopt;
    }
    // The temporary string lives until Parse returns, and Parse copies the text it keeps, so no
    // view outlives it.
    return Parse(text.str(), path, error);
}

void InputScript::AddAtFrame(int frame, InputEvent event) {
    if (frame < 0) {
        Log::Error("InputScript: frame {} is before the first frame, 0", frame);
        return;
    }
    Entry entry;
    entry.frame = frame;
    entry.event = std::move(event);
    _entries.push_back(std::move(entry));
}

void InputScript::AddAtTime(double time, InputEvent event) {
    // The negated test also rejects NaN, for which time >= 0.0 is false; isfinite then catches
    // infinity.
    if (!(time >= 0.0) || !std::isfinite(time)) {
        Log::Error("InputScript: time {} is not a game time", time);
        return;
    }
    Entry entry;
    entry.atTime = true;
    entry.time = time;
    entry.event = std::move(event);
    _entries.push_back(std::move(entry));
}

}  // namespace islands
