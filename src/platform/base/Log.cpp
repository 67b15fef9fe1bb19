/*
 * Filters log lines by level, keeps the recent ones in memory and passes each on to one
 * replaceable sink. The logging functions share the single LogState behind State(), and Write() is
 * where lines enter it.
 */
#include "platform/base/Log.h"

#include <cstdio>

namespace islands {
namespace {

constexpr std::size_t MaxKeptLines = 10000;

struct LogState {
    std::vector<Log::Line> lines;
    Log::Sink sink = [](LogLevel level, std::string_view text) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    };
    LogLevel minimum = LogLevel::Info;
};

// Built on first use, so logging already works from static initialisers in other files.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level < s.minimum) return;
    // Drops the oldest half at once, so the costly shift is rare: the write that finds 10000 kept
    // lines leaves 5001.
    if (s.lines.size() >= MaxKeptLines)
        s.lines.erase(s.lines.begin(), s.lines.begin() + MaxKeptLines / 2);
    s.lines.push_back({level, std::string(message)});
    if (s.sink) s.sink(level, message);
}

const std::vector<Log::Line>& Log::Lines() {
    return State().lines;
}

void Log::Clear() {
    State().lines.clear();
}

bool Log::Contains(std::string_view text, LogLevel level) {
    for (const Line& line : State().lines) {
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}

std::string Log::Quoted(std::string_view word) {
    constexpr std::size_t MaxQuoted = 80;
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < MaxQuoted; ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up cannot turn negative and be escaped as
        // control bytes.
        const auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    // A word of 200 bytes ends in "... (200 bytes)".
    if (word.size() > MaxQuoted) out += fmt::format("... ({} bytes)", word.size());
    return out;
}

}  // namespace islands
