/*
 * Drives the game executable from start to finish: bad arguments, reports, key scripts, recordings
 * and the autopilot. Tests write their scripts into a scratch folder, run the game headless on a
 * save there, and judge it by exit code, error text, JSON report and the values read back from the
 * save. Where two runs must match, each gets its own save, because a run on a used save goes on
 * from it. Write and Get serve the tests in the later namespace blocks as well.
 */
#include "ScratchFolder.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace islands {
namespace {

using test::RunIslands;

// Parent folders are made first, since a stream does not create them. The temporary stream closes
// at the end of its statement, so the text is on disk before a game is started on it.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(IslandsExe, BadInvocationsExitWithTwoAndOneLine) {
    ScratchFolder dir;
    Write(dir / "bad.txt", "frame 1 key T down\nframe 2 key Q1 down\n");
    // The ratio is text where a number belongs. The scene is valid JSON, so the error has to come
    // from reading the field, and it must name the object, component and field.
    Write(
        dir / "content/scenes/Default.json",
        R"({"objects": [{"name": "X", "components": [{"type": "ResourceManager", "_deathPenaltyRatio": "lots"}]}]})");
    struct Case {
        std::string args, expected;
    };
    // The fault in bad.txt is on its second line, so the message must carry the file's name and a
    // line number counted from 1.
    const Case cases[] = {
        {"--headless --bogus", "--bogus"},
        {"--headless --frames -3", "--frames"},
        {"--headless --input " + (dir / "bad.txt").string(), "bad.txt:2: unknown key 'Q1'"},
        {"--headless --input " + (dir / "missing.txt").string(), "missing.txt"},
        {"--headless --content " + (dir / "content").string() + " --save " +
             (dir / "s.db").string(),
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
    auto r =
        RunIslands("--headless --game-seconds 2 --report json --save " + (dir / "s.db").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The exit code is asserted first because parse throws on text that is not JSON.
    auto report = nlohmann::json::parse(r.out);
    // A headless frame advances the game by 1/60 s, so 2 s make 120 frames. The time is compared
    // with a tolerance because it is a floating-point value.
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

namespace islands {
namespace {

// Returns the first line of the output. Without a line break find gives npos, and substr then
// keeps the whole text.
std::string Get(const std::filesystem::path& save, const std::string& key) {
    auto r = test::RunIslands("settings --save " + save.string() + " get " + key);
    return r.out.substr(0, r.out.find('\n'));
}

// The first run presses T at frame 10 and must leave the grant in the save. The second has no
// script, so its 10000 money can come only from what was stored.
TEST(IslandsExe, TheTKeyGrantsResourcesThatTheNextRunStartsWith) {
    ScratchFolder dir;
    Write(dir / "t.txt", "# debug grant\nframe 10 key T down\nframe 11 key T up\n");
    const auto save = dir / "save.db";
    auto first = RunIslands("--headless --frames 30 --input " + (dir / "t.txt").string() +
                            " --save " + save.string() + " --report json");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Get(save, "PlayerResourceWood"), "1000");
    EXPECT_EQ(Get(save, "PlayerResourceStone"), "1000");
    EXPECT_EQ(Get(save, "PlayerResourcePlanks"), "1000");
    EXPECT_EQ(Get(save, "PlayerResourceMoney"), "10000");
    auto report = nlohmann::json::parse(first.out);
    EXPECT_EQ(report["inventory"]["ShotgunAmmo"], 7);
    EXPECT_EQ(report["inventory"]["AidKit"], 0);

    auto second = RunIslands("--headless --frames 5 --save " + save.string() + " --report json");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(nlohmann::json::parse(second.out)["holdings"]["Money"], 10000);
}

// T grants 1000 wood and 10000 money, then S is held until second 4 to walk off the edge. The
// death takes a tenth, leaving 900 and 9000, and the rest of the 12 s gives time to fall and come
// back.
TEST(IslandsExe, WalkingOffTheEdgeDiesRespawnsAndStoresTheLoss) {
    ScratchFolder dir;
    const auto save = dir / "save.db";
    // Past the prelude, which holds the controls while its texts run.
    ASSERT_EQ(RunIslands("settings --save " + save.string() + " set GuideIndex 1").exitCode, 0);
    Write(dir / "walk.txt",
          "frame 5 key T down\nframe 6 key T up\n# walk back off the open edge behind the "
          "start\nframe 10 key S down\ntime 4 key S up\n");
    auto r = RunIslands("--headless --game-seconds 12 --input " + (dir / "walk.txt").string() +
                        " --save " + save.string() + " --report json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["holdings"]["Wood"], 900);
    EXPECT_EQ(report["holdings"]["Money"], 9000);
    EXPECT_TRUE(report["player"]["alive"].get<bool>());
    EXPECT_NEAR(report["player"]["position"][2].get<double>(), -10.0, 0.1)
        << "back at the checkpoint";
    // The report shows the running game's holdings; this shows that the loss reached the save too.
    EXPECT_EQ(Get(save, "PlayerResourceWood"), "900");
}

TEST(IslandsExe, ARecordedRunReplaysToTheSameSave) {
    ScratchFolder dir;
    Write(dir / "in.txt",
          "frame 3 key D down\ntime 1.5 key D up\nframe 100 look 30 -4\nframe 120 key T "
          "down\nframe 121 key T up\nframe 130 key W down\nframe 200 key Space down\nframe 201 key "
          "Space up\ntime 5 key W up\n");
    auto a = RunIslands("--headless --game-seconds 8 --seed 7 --input " +
                        (dir / "in.txt").string() + " --record " + (dir / "rec.txt").string() +
                        " --save " + (dir / "a.db").string() + " --report json");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // The seed and length are given again so that the recorded input is the one thing replacing
    // the script.
    auto b =
        RunIslands("--headless --game-seconds 8 --seed 7 --input " + (dir / "rec.txt").string() +
                   " --save " + (dir / "b.db").string() + " --report json");
    ASSERT_EQ(b.exitCode, 0) << b.err;
    auto ra = nlohmann::json::parse(a.out);
    auto rb = nlohmann::json::parse(b.out);
    // These two measure real time and differ from run to run, so they are taken out before the
    // reports are compared.
    ra.erase("wallSeconds");
    ra.erase("frameMicros");
    rb.erase("wallSeconds");
    rb.erase("frameMicros");
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(test::RunIslands("settings --save " + (dir / "a.db").string() + " list").out,
              test::RunIslands("settings --save " + (dir / "b.db").string() + " list").out);
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

TEST(IslandsAutopilot, ReachesLevelFiveFromAFreshSaveAndReplaysExactly) {
    ScratchFolder dir;
    const auto save = dir / "a.db";
    auto a = test::RunIslands(
        "--headless --autopilot --no-progress --seed 5 --until-level 5 --report json --save " +
        save.string());
    ASSERT_EQ(a.exitCode, 0) << a.err;
    auto report = nlohmann::json::parse(a.out);
    EXPECT_EQ(report["level"], 5);
    EXPECT_EQ(report["checkpoint"], 5);
    // One entry for each level played, 0 to 4.
    EXPECT_EQ(report["levelSeconds"].size(), 5u);
    EXPECT_LT(report["gameSeconds"].get<double>(), 900.0) << "bounded game time";
    EXPECT_EQ(Get(save, "Level"), "5");
    EXPECT_EQ(Get(save, "CheckpointIndex"), "5");
    for (const char* m : {"Wood", "Stone", "Ore"})
        EXPECT_EQ(Get(save, std::string("ReceiverResource") + m), "0") << m;

    // A new save is needed: on a.db the run would find level 5 already reached.
    auto b = test::RunIslands(
        "--headless --autopilot --no-progress --seed 5 --until-level 5 --report json --save " +
        (dir / "b.db").string());
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(test::GameOf(a.out), test::GameOf(b.out)) << "the same seed plays the same game";
}

// The run leaves out --no-progress, since the progress lines on standard error are what is
// checked. The first must name level 0 as the start, and a run ended at level 1 must not claim a
// complete island.
TEST(IslandsAutopilot, TheProgressLinesTellTheStartFromTheEnd) {
    ScratchFolder dir;
    auto run = test::RunIslands("--headless --autopilot --until-level 1 --save " +
                                (dir / "p.db").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_NE(first.find("level 0"), std::string::npos) << first;
    EXPECT_NE(first.find("starting"), std::string::npos) << first;
    EXPECT_EQ(run.err.find("island complete"), std::string::npos) << run.err;
}

TEST(IslandsAutopilot, ASecondRunGoesOnFromTheSave) {
    ScratchFolder dir;
    const auto save = dir / "s.db";
    auto first = test::RunIslands(
        "--headless --autopilot --no-progress --until-level 2 --report json --save " +
        save.string());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(nlohmann::json::parse(first.out)["level"], 2);
    // Starting at the stored level 2, the run has one level to play. Had it begun anew,
    // levelSeconds would hold three entries.
    auto second = test::RunIslands(
        "--headless --autopilot --no-progress --until-level 3 --report json --save " +
        save.string());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    auto report = nlohmann::json::parse(second.out);
    EXPECT_EQ(report["level"], 3);
    EXPECT_EQ(report["levelSeconds"].size(), 1u) << "only the level played in this run";
}

// The game scene replaces the menu in the same scene object: the autopilot looks at what the
// new one holds rather than at the menu it saw first.
TEST(IslandsAutopilot, StartedOnTheMenuItPlaysTheIslandOncePlayIsClicked) {
    ScratchFolder dir;
    std::ofstream(dir / "play.txt") << "frame 30 click Menu/Play\n";
    // The autopilot is on from the first frame, but until the click at frame 30 there is a menu
    // and no island to play.
    auto run = test::RunIslands("--headless --autopilot --no-progress --scene Menu --input " +
                                (dir / "play.txt").string() +
                                " --until-level 1 --report json --save " + (dir / "s.db").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["level"], 1);
}

}  // namespace
}  // namespace islands
