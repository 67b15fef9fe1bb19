#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace islands {

// `islands localization pull [--save PATH] [--content DIR] [--verbose]`: fetches the
// localization sheet (address, sheet id and API key from the environment or the stored
// settings) and rewrites the content's table file. The key never reaches any output.
// Returns 0 when written, 1 when the sheet could not be fetched or used, 2 on bad usage.
int RunLocalizationCommand(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);

// `islands analytics [--save PATH] list`: the events waiting in the analytics queue beside
// the save, oldest first, one JSON object a line. Returns 0, or 2 on bad usage.
int RunAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace islands
