#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace islands {

// `islands settings ...`: inspects and edits the stored settings file. `args` are the words
// after `settings`; a `--save PATH` among them overrides `savePath`, and an empty path means
// the default location. Returns the exit code: 0 done, 1 absent key or unusable file, 2 bad
// usage.
int RunSettingsCommand(const std::vector<std::string>& args, const std::filesystem::path& savePath,
                       std::ostream& out, std::ostream& err);

}  // namespace islands
