#pragma once

#include <string>

namespace islands::test {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

/// Runs the built `islands` executable with the arguments (one shell-quoted string).
RunResult RunIslands(const std::string& arguments);

}  // namespace islands::test
