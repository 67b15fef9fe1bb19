/*
 * Converts between time points and local date text through the C library's localtime_r and mktime,
 * so both directions depend on the process's time zone. Parse works in stages: the shape of the
 * text, the range of each field, whether the calendar has that day, and last a clamp to what a
 * time point can hold.
 */
#include "platform/core/LocalTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <limits>

namespace islands::LocalTime {

std::string Format(Clock::TimePoint time) {
    // Floor rounds towards the past: half a second before the epoch becomes -1, where a plain cast
    // would give 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch());
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    if (!localtime_r(&t, &local)) return "0001-01-01T00:00:00";
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<Clock::TimePoint> Parse(std::string_view text) {
    // yyyy-mm-ddThh:mm:ss, digits exactly where the pattern has them.
    constexpr std::string_view Pattern = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != Pattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (Pattern[i] == 'd' ? !digit : text[i] != Pattern[i]) return std::nullopt;
    }
    // The pattern check has already proved these characters to be digits, at most four of them, so
    // from_chars cannot fail or overflow here.
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    // mktime normalises its argument in place, so the requested fields are kept for comparison:
    // 2026-02-31 comes back as 3 March.
    const std::tm asked = local;
    const std::time_t t = std::mktime(&local);
    // mktime rolls 31 February over into March; such a date is not a date.
    if (local.tm_mday != asked.tm_mday || local.tm_mon != asked.tm_mon) return std::nullopt;
    using Seconds = std::chrono::duration<long long>;
    // The bounds sit one second inside the limits, and clamping comes before the conversion, so
    // that turning seconds into the clock's own ticks cannot overflow.
    constexpr long long Lowest =
        std::chrono::duration_cast<Seconds>(Clock::TimePoint::min().time_since_epoch()).count() + 1;
    constexpr long long Highest =
        std::chrono::duration_cast<Seconds>(Clock::TimePoint::max().time_since_epoch()).count() - 1;
    const long long s = std::clamp<long long>(static_cast<long long>(t), Lowest, Highest);
    return Clock::TimePoint(std::chrono::duration_cast<Clock::TimePoint::duration>(Seconds(s)));
}

}  // namespace islands::LocalTime
