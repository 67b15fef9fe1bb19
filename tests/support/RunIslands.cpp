/*
 * Runs command lines through the shell and hands back exit code and output. RunIslands builds on
 * RunShell: popen catches standard output alone, so standard error takes a detour through a
 * temporary file, read back and removed once the run is over.
 */
#include "support/RunIslands.h"

#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace islands::test {

RunResult RunShell(const std::string& command) {
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A shell that died of a signal has no exit code and reads as -1, as does a failed popen.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunResult RunIslands(const std::string& arguments, const std::string& prefix) {
    std::random_device rd;
    const auto errFile =
        std::filesystem::temp_directory_path() / ("islands-err-" + std::to_string(rd()));
    const std::string command =
        prefix + " " + std::string(ISLANDS_EXE) + " " + arguments + " 2>" + errFile.string();
    RunResult result = RunShell(command);
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    result.err = ss.str();
    std::filesystem::remove(errFile);
    return result;
}

nlohmann::json GameOf(const std::string& report) {
    nlohmann::json game = nlohmann::json::parse(report);
    // Erasing an absent key does nothing, but text that is not JSON throws in the parse above.
    game.erase("wallSeconds");
    game.erase("frameMicros");
    return game;
}

}  // namespace islands::test
