/*
 * Runs the game as a separate process to check that factory conversion follows the clock while the
 * game is closed, that a recording carries its clock, and that a pause panel does not stall a run.
 * The conversion tests plant an amount and a time in a scratch save, run the game on it, and read
 * the save back. Both ends go through the settings command, so the save file carries the state
 * between processes.
 */
#include "ScratchFolder.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace islands {
namespace {

using test::RunIslands;

// The line break that ends the output is stripped so that the value compares equal to a plain
// string. The exit code is not looked at.
std::string Setting(const std::filesystem::path& save, const std::string& key) {
    std::string out = RunIslands("settings --save " + save.string() + " get " + key).out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// The value goes into the command line unquoted, so it must hold no spaces. A failed ASSERT_EQ
// leaves just this helper; the calling test goes on.
void Set(const std::filesystem::path& save, const std::string& key, const std::string& value,
         const std::string& type = "int") {
    ASSERT_EQ(RunIslands("settings --save " + save.string() + " set " + key + " " + value +
                         " --type " + type)
                  .exitCode,
              0);
}

// The leading blank lets it follow a save path directly. A fixed start keeps the expected times
// independent of the day.
constexpr const char* Start = " --clock-start 2026-12-23T09:31:15";

// What a player sees after the game was closed for a while: stored from outside the game.
TEST(FactoryExe, TheFirstHeadlessFramePaysWhatFinishedWhileClosed) {
    ScratchFolder dir;
    const auto save = dir / "s.db";
    Set(save, "ConversionAmount_Stone", "10");
    Set(save, "ConversionTime_Stone", "2026-12-23T09:30:10", "string");  // 65 s before
    auto r = RunIslands("--headless --frames 1 --save " + save.string() + Start);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The 65 s finish six of the ten stones: 6 paid and 4 left. The stored time moves up to the
    // run's clock, so the same seconds are not paid twice.
    EXPECT_EQ(Setting(save, "PlayerResourceBricks"), "6");
    EXPECT_EQ(Setting(save, "ConversionAmount_Stone"), "4");
    EXPECT_EQ(Setting(save, "ConversionTime_Stone"), "2026-12-23T09:31:15");
}

TEST(FactoryExe, AClockOffsetTravelsForward) {
    ScratchFolder dir;
    const auto save = dir / "s.db";
    Set(save, "ConversionAmount_Ore", "4");
    Set(save, "ConversionTime_Ore", "2026-12-23T09:31:15", "string");
    // 09:31:15 plus 3600 s is 10:31:15. The long wait still pays no more than the 4 ore put in,
    // which leaves 0.
    auto r =
        RunIslands("--headless --frames 1 --clock-offset 3600 --save " + save.string() + Start);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Setting(save, "PlayerResourceIngot"), "4");
    EXPECT_EQ(Setting(save, "ConversionAmount_Ore"), "0");
    EXPECT_EQ(Setting(save, "ConversionTime_Ore"), "2026-12-23T10:31:15");
}

TEST(FactoryExe, ARecordingKeepsItsClockStart) {
    ScratchFolder dir;
    const auto rec = dir / "rec.txt";
    std::ofstream(dir / "in.txt") << "frame 2 key W down\nframe 30 key W up\n";
    auto a = RunIslands("--headless --frames 40 --input " + (dir / "in.txt").string() +
                        " --record " + rec.string() + " --save " + (dir / "a.db").string() + Start);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    std::stringstream text;
    text << std::ifstream(rec).rdbuf();
    EXPECT_NE(text.str().find("clock 2026-12-23T09:31:15\n"), std::string::npos) << text.str();
    // Replayed without a start of its own, the clock starts where the recording's did.
    const auto save = dir / "b.db";
    Set(save, "ConversionAmount_Stone", "10");
    Set(save, "ConversionTime_Stone", "2026-12-23T09:30:10", "string");
    auto b =
        RunIslands("--headless --frames 1 --input " + rec.string() + " --save " + save.string());
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(Setting(save, "PlayerResourceBricks"), "6");
    // A time traveller's recording holds the time it saw.
    auto c = RunIslands("--headless --frames 2 --clock-offset 3600 --record " + rec.string() +
                        " --save " + (dir / "c.db").string() + Start);
    ASSERT_EQ(c.exitCode, 0) << c.err;
    std::stringstream again;
    again << std::ifstream(rec).rdbuf();
    EXPECT_NE(again.str().find("clock 2026-12-23T10:31:15\n"), std::string::npos) << again.str();
}

TEST(PanelsExe, TheAutopilotClosesAPanelThatPausedTheGame) {
    ScratchFolder dir;
    std::ofstream(dir / "pause.txt") << "frame 30 click Hud/Touch/PauseButton\n";
    auto r = RunIslands("--headless --autopilot --until-level 1 --no-progress --input " +
                        (dir / "pause.txt").string() + " --save " + (dir / "s.db").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Setting(dir / "s.db", "Level"), "1");
}

TEST(PanelsExe, ARunLeftPausedStillEnds) {
    ScratchFolder dir;
    std::ofstream(dir / "pause.txt") << "frame 5 click Hud/Touch/PauseButton\n";
    // Nothing in the script closes the panel and no autopilot plays, so the two seconds must be
    // counted while paused or the run would not return.
    auto r = RunIslands("--headless --game-seconds 2 --input " + (dir / "pause.txt").string() +
                        " --save " + (dir / "s.db").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(FactoryExe, BadClockFlagsExitWithTwo) {
    ScratchFolder dir;
    // nan, inf and 1e300 can all be read as a double, so parsing alone does not turn them away. 30
    // February has the right form but is no date.
    for (const std::string bad :
         {"--clock-offset nan", "--clock-offset inf", "--clock-offset -inf", "--clock-offset 1e300",
          "--clock-start 2026-02-30T10:00:00", "--clock-start 23.12.2026"}) {
        auto r = RunIslands("--headless --frames 1 " + bad + " --save " + (dir / "s.db").string());
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.err.find("clock"), std::string::npos) << bad << "\n" << r.err;
    }
}

}  // namespace
}  // namespace islands
