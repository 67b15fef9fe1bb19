#pragma once

#include "platform/core/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace islands {

/// Stored dates and times in one culture-invariant text form: ISO 8601 local date and time to
/// whole seconds, "2026-12-23T09:31:15", without a time zone.
namespace LocalTime {

/// The local date and time of a point, to whole seconds (the fraction is dropped).
std::string Format(Clock::TimePoint time);
/// The point a local date and time stands for, or none when the text is not in that exact
/// form or names no real date. Dates beyond what a time point holds (year 1) are clamped to
/// its range.
std::optional<Clock::TimePoint> Parse(std::string_view text);

}  // namespace LocalTime

}  // namespace islands
