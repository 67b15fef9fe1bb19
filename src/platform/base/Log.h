#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

enum class LogLevel { Info, Warning, Error };

/// The game's log. Every line goes to the sinks (standard error by default) and is kept in
/// a bounded in-memory list, so tests can read what was reported.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);

    struct Line {
        LogLevel level;
        std::string text;
    };
    /// Lines written since the last Clear(), oldest first (at most the last 10,000).
    static const std::vector<Line>& Lines();
    static void Clear();
    /// True when some kept line of that level contains the text.
    static bool Contains(std::string_view text, LogLevel level = LogLevel::Error);

    /// A word (a path, a name, a token) as a log or error line shows it: control bytes
    /// escaped, cut to its first 80 characters with its length said.
    static std::string Quoted(std::string_view word);

    /// Replaces the output sink; an empty sink silences output (lines are still kept).
    static void SetSink(Sink sink);
    /// Lines below this level are neither kept nor written.
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace islands
