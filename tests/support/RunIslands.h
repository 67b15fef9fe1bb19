#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace islands::test {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

/// Runs a shell command line; `out` is its standard output, `err` stays empty.
RunResult RunShell(const std::string& command);

/// Runs the built `islands` executable with the arguments (one shell-quoted string), after
/// an optional shell prefix ("VAR=value ...", or a wrapper command such as xvfb-run).
RunResult RunIslands(const std::string& arguments, const std::string& prefix = "");

/// A run's JSON report without what measures the machine rather than the game (wall time,
/// frame costs): two runs of one seed give equal ones.
nlohmann::json GameOf(const std::string& report);

}  // namespace islands::test
