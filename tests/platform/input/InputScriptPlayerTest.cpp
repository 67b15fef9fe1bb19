/*
 * Checks in which frame, and in what order, a script player hands its entries to Input. Apply gets
 * the frame number and the game time, and delivers the entries due by then that it has not
 * delivered before. Frame entries wait for a frame number and time entries for game time, so a
 * pause or a time scale holds back only the latter. Tests call Apply themselves after BeginFrame,
 * or let PlayFrames run many frames and collect the events of each.
 */
#include "platform/input/InputScriptPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "platform/input/InputScript.h"

namespace islands {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

InputScript ParseOrFail(std::string_view text) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, "test.txt", error);
    EXPECT_TRUE(script) << error;
    return script ? std::move(*script) : InputScript{};
}

// The frame in which the script's only event reached Input, or -1.
int FrameApplied(const std::vector<std::vector<InputEvent>>& received) {
    for (std::size_t f = 0; f < received.size(); ++f) {
        if (!received[f].empty()) return static_cast<int>(f);
    }
    // No expected frame is negative, so an entry that did not fire fails the comparison.
    return -1;
}

}  // namespace

TEST(InputScriptPlayer, AppliesFrameEntriesAtTheirFrameSortedStably) {
    // Entries are sorted by frame, and those of one frame keep script order: W, A and C arrive in
    // frame 2 as written, though a line for frame 5 stands before them.
    InputScriptPlayer player(
        ParseOrFail("frame 5 key W up\n"
                    "frame 2 key W down\n"
                    "frame 2 click A\n"
                    "frame 5 click B\n"
                    "frame 0 look 1 1\n"
                    "frame 2 click C\n"));
    Input input;
    const auto received = PlayFrames(player, input, 7, [](int) { return 1.0 / 60; });
    EXPECT_THAT(received[0], ElementsAre(InputEvent::Look({1, 1})));
    EXPECT_THAT(received[1], IsEmpty());
    EXPECT_THAT(received[2], ElementsAre(InputEvent::KeyChange(Key::W, true),
                                         InputEvent::Click("A"), InputEvent::Click("C")));
    EXPECT_THAT(received[3], IsEmpty());
    EXPECT_THAT(received[5],
                ElementsAre(InputEvent::KeyChange(Key::W, false), InputEvent::Click("B")));
    EXPECT_THAT(received[6], IsEmpty());
    EXPECT_TRUE(player.Finished());
}

TEST(InputScriptPlayer, TimeEntryAppliesInFirstFrameStartingAtOrAfterIt) {
    // Game time is summed from 1/60 s steps, as the engine does, so it drifts below the
    // exact multiples: "time 1" must still land on frame 60, not 61.
    const struct {
        // An entry waits for the first frame whose start reaches it: 0.51 s is 30.6 steps, hence
        // frame 31. The slack that absorbs the drift has to stay small, since 0.0167 is only about
        // 0.00003 s past the start of frame 1 and must still wait for frame 2.
        const char* time;
        int frame;
    } cases[] = {
        {"0", 0},      {"0.0001", 1}, {"0.0166", 1}, {"0.016666666666666666", 1},
        {"0.0167", 2}, {"0.5", 30},   {"0.51", 31},  {"1", 60},
        {"2.5", 150},  {"10", 600},
    };
    for (const auto& c : cases) {
        InputScriptPlayer player(ParseOrFail(std::string("time ") + c.time + " key F down\n"));
        Input input;
        const auto received = PlayFrames(player, input, 700, [](int) { return 1.0 / 60; });
        EXPECT_EQ(FrameApplied(received), c.frame) << "time " << c.time;
    }
}

TEST(InputScriptPlayer, TimeEntriesFollowGameTimeThroughTimeScaleChanges) {
    // 60 frames at full speed, 60 at half speed, then double speed, with a pause between.
    auto step = [](int frame) {
        if (frame < 60) return 1.0 / 60;
        if (frame < 120) return 0.5 / 60;
        if (frame < 130) return 0.0;
        return 2.0 / 60;
    };
    const struct {
        // Frame 60 starts at 1 s and frame 120 at 1.5 s, as does frame 130 after the pause. So
        // 1.26 s needs 31.2 half-speed steps after frame 60 and lands on 92, while 1.51 s waits
        // out the pause until frame 131, at about 1.533 s.
        const char* time;
        int frame;
    } cases[] = {
        {"0.99", 60}, {"1", 60},     {"1.25", 90}, {"1.26", 92},
        {"1.5", 120}, {"1.51", 131}, {"2", 145},
    };
    for (const auto& c : cases) {
        InputScriptPlayer player(ParseOrFail(std::string("time ") + c.time + " key F down\n"));
        Input input;
        const auto received = PlayFrames(player, input, 200, step);
        EXPECT_EQ(FrameApplied(received), c.frame) << "time " << c.time;
    }
}

TEST(InputScriptPlayer, PausedGameTimeHoldsTimeEntriesButNotFrameEntries) {
    InputScriptPlayer player(ParseOrFail("time 0.1 click Time\nframe 3 click Frame\n"));
    Input input;
    // Game time stays at 0, so the entry at 0.1 s remains undelivered however many frames pass.
    const auto received = PlayFrames(player, input, 10, [](int) { return 0.0; });
    EXPECT_THAT(received[3], ElementsAre(InputEvent::Click("Frame")));
    EXPECT_FALSE(player.Finished());
    EXPECT_EQ(player.Remaining(), 1u);
}

TEST(InputScriptPlayer, CatchesUpOnEntriesItSkippedInTheOrderTheyFellDue) {
    InputScriptPlayer player(
        ParseOrFail("frame 8 click Frame8\n"
                    "time 0.5 click Time05\n"
                    "frame 3 click Frame3\n"
                    "time 0.2 click Time02\n"
                    "frame 20 click Later\n"
                    "time 0.3 click Time03\n"));
    Input input;
    input.BeginFrame();
    player.Apply(10, 1.0, input);  // the engine started late, or a frame hitched
    // Sorted, the due frame entries are 3, 8 and the time entries 0.2, 0.3, 0.5. Taking whichever
    // head stands earlier in the script gives Frame3 before Time02, then Frame8, then the times.
    EXPECT_THAT(input.Clicks(), ElementsAre("Frame3", "Frame8", "Time02", "Time03", "Time05"))
        << "each kind in due order; between kinds, script order";
    EXPECT_FALSE(player.Finished());

    input.BeginFrame();
    player.Apply(11, 1.1, input);
    EXPECT_THAT(input.Clicks(), IsEmpty()) << "nothing is applied twice";

    input.BeginFrame();
    player.Apply(20, 1.2, input);
    EXPECT_THAT(input.Clicks(), ElementsAre("Later"));
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(player.Remaining(), 0u);
}

TEST(InputScriptPlayer, EntriesDueInTheSameFrameKeepScriptOrderAcrossKinds) {
    InputScriptPlayer player(
        ParseOrFail("time 0 key Mouse0 down\n"
                    "frame 0 pointer 10 20\n"
                    "time 0 tap E\n"
                    "frame 0 click Hud/Map\n"));
    Input input;
    input.BeginFrame();
    // Both kinds are due at once and neither goes first as a group; the order of the script lines
    // decides. The tap becomes a press and a release in the same frame, which is why E reads as
    // both down and up.
    player.Apply(0, 0.0, input);
    EXPECT_THAT(input.FrameEvents(),
                ElementsAre(InputEvent::KeyChange(Key::Mouse0, true), InputEvent::Pointer({10, 20}),
                            InputEvent::KeyChange(Key::E, true),
                            InputEvent::KeyChange(Key::E, false), InputEvent::Click("Hud/Map")));
    EXPECT_TRUE(input.GetKeyDown(Key::E));
    EXPECT_TRUE(input.GetKeyUp(Key::E));
}

TEST(InputScriptPlayer, EmptyScriptIsFinishedAtOnce) {
    InputScriptPlayer player{InputScript{}};
    // Holds before the first Apply, so a caller waiting for the end needs no frame for an empty
    // script.
    EXPECT_TRUE(player.Finished());
    Input input;
    player.Apply(0, 0.0, input);
    EXPECT_TRUE(input.FrameEvents().empty());
}

}  // namespace islands
