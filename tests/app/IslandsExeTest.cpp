#include "ScratchFolder.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace islands {
namespace {

using test::RunIslands;

void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(IslandsExe, BadInvocationsExitWithTwoAndOneLine) {
    ScratchFolder dir;
    Write(dir / "bad.txt", "frame 1 key T down\nframe 2 key Q1 down\n");
    Write(dir / "content/scenes/Default.json", R"({"objects": [{"name": "X", "components": [{"type": "ResourceManager", "_deathPenaltyRatio": "lots"}]}]})");
    struct Case {
        std::string args, expected;
    };
    const Case cases[] = {
        {"--headless --bogus", "--bogus"},
        {"--headless --frames -3", "--frames"},
        {"--headless --input " + (dir / "bad.txt").string(), "bad.txt:2: unknown key 'Q1'"},
        {"--headless --input " + (dir / "missing.txt").string(), "missing.txt"},
        {"--headless --content " + (dir / "content").string() + " --save " + (dir / "s.db").string(),
         "object 'X', component 'ResourceManager', field '_deathPenaltyRatio': expected a number"},
        {"--headless --report xml", "--report"},
    };
    for (const Case& c : cases) {
        auto r = RunIslands(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST(IslandsExe, HeadlessRunReportsFramesAndTime) {
    ScratchFolder dir;
    auto r = RunIslands("--headless --game-seconds 2 --report json --save " + (dir / "s.db").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["frames"], 120);
    EXPECT_NEAR(report["gameSeconds"].get<double>(), 2.0, 1e-4);
    EXPECT_TRUE(report.contains("wallSeconds"));
    EXPECT_EQ(report["level"], 0);
    EXPECT_EQ(report["holdings"]["Wood"], 0);
}

TEST(IslandsExe, VersionAndHelp) {
    auto v = RunIslands("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_NE(v.out.find("islands "), std::string::npos);
    auto h = RunIslands("--help");
    EXPECT_EQ(h.exitCode, 0);
    EXPECT_NE(h.out.find("--headless"), std::string::npos);
    EXPECT_NE(h.out.find("settings"), std::string::npos);
}

}  // namespace
}  // namespace islands
