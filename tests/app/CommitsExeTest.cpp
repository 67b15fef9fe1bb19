// The whole game's commits through the executable: each named by its action, none outside
// one, and the test-only switch that ends a run at a chosen commit as a kill would.
#include "ScratchFolder.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

namespace islands {
namespace {

using test::RunIslands;

// The fixed seed and clock start make runs repeatable, so that commit 40 of one run is commit 40
// of the next. Give each run a new save, since the game goes on from what it finds there.
std::string Game(const std::filesystem::path& save, const std::string& extra = "") {
    return "--headless --autopilot --no-progress --seed 3 --clock-start 2026-12-23T09:31:15 "
           "--save " +
           save.string() + " " + extra;
}

std::string Listed(const std::filesystem::path& save) {
    return RunIslands("settings --save " + save.string() + " list").out;
}

TEST(Commits, AWholeGameCommitsOnlyNamedActionsAndCountsThem) {
    const ScratchFolder dir;
    const auto run = RunIslands(Game(dir / "a.db", "--until epilogue --report json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json commits = nlohmann::json::parse(run.out)["commits"];
    EXPECT_TRUE(commits["outsideActions"].empty()) << commits["outsideActions"].dump(2);
    std::uint64_t sum = 0;
    for (const auto& [action, count] : commits["byAction"].items())
        sum += count.get<std::uint64_t>();
    // An action missing from the table, or a commit counted under two names, would make the sum
    // differ from the total.
    EXPECT_EQ(sum, commits["total"].get<std::uint64_t>());
    for (const char* action : {"harvest", "delivery", "level", "chest", "purchase", "kill", "boss",
                               "story flag", "factory feed", "factory output", "weapon"})
        EXPECT_GT(commits["byAction"].value(action, 0), 0) << action << " in " << commits.dump();
}

// Ending after commit 40 and ending before commit 41 both leave 40 commits on disk, so equal lists
// mean nothing was stored between them. The run ended before commit 40 must differ, or the
// equality would also hold for a switch that ignored its number.
TEST(Commits, EndingAfterACommitLeavesWhatEndingBeforeTheNextOneLeaves) {
    const ScratchFolder dir;
    struct Ending {
        const char* name;
        int commit;
        const char* when;
    };
    std::map<std::string, std::string> saved;
    for (const Ending& e : {Ending{"after40", 40, "after"}, Ending{"before41", 41, "before"},
                            Ending{"before40", 40, "before"}}) {
        const auto save = dir / (std::string(e.name) + ".db");
        const auto run = RunIslands(
            Game(save, "--exit-at-commit " + std::to_string(e.commit) + " --exit-when " + e.when));
        // A shell reports a process ended by signal 9 as 128 + 9 = 137.
        EXPECT_EQ(run.exitCode, 128 + 9)
            << e.name << " was not killed: " << run.err;  // by the shell
        saved[e.name] = Listed(save);
    }
    EXPECT_EQ(saved["after40"], saved["before41"]);
    EXPECT_NE(saved["after40"], saved["before40"]);
    EXPECT_EQ(RunIslands("--help").out.find("exit-at-commit"), std::string::npos);
}

}  // namespace
}  // namespace islands
