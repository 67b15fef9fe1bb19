/*
 * Checks that events captured from a live Input can be written as script text and played back with
 * the same result. Record appends a frame's events as script lines, Text returns the whole script,
 * and Save writes it to a file that InputScript::Load can read. Frames must be recorded in
 * non-decreasing order. Events are stored by frame number rather than by time, so playback does
 * not depend on the clock of the live run.
 */
#include "platform/input/InputRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "InputTestSupport.h"
#include "platform/base/Log.h"
#include "platform/input/InputScript.h"

namespace islands {
namespace {

// Reports a parse error as a test failure but returns an empty script, so the caller can go on
// without checking an optional.
InputScript ParseOrFail(std::string_view text, std::string_view name) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, name, error);
    EXPECT_TRUE(script) << error;
    return script ? std::move(*script) : InputScript{};
}

}  // namespace

TEST(InputRecorder, RecordingReplaysToTheSameEventsFrameByFrame) {
    // Time entries, taps, unsorted lines and floats that have no short exact decimal form.
    const char* original =
        "time 0.25 key W down\n"
        "frame 3 tap Space\n"
        "frame 1 look 0.1 -2.75\n"
        "frame 1 look 1e-7 3.4028235e38\n"
        "time 0.5 key W up\n"
        "frame 40 move 0.70710677 -0.33333334\n"
        "frame 40 pointer 640.5 -0\n"
        "time 1 click Shop/Close\n"
        "frame 12 scroll 0 -1\n"
        "frame 12 key Mouse1 down\n"
        "frame 12 key mouseright down\n"
        "time 0.9 key RightShift down\n";
    InputScriptPlayer player(ParseOrFail(original, "original.txt"));
    InputRecorder recorder;
    Input live;
    std::vector<std::vector<InputEvent>> liveFrames;
    double time = 0.0;
    const int frames = 90;
    for (int frame = 0; frame < frames; ++frame) {
        live.BeginFrame();
        // Game time decides when the time lines fire: 0.25 s falls on frame 15 (15/60) and 0.5 s
        // on frame 25 (20/60 + 5/30).
        player.Apply(frame, time, live);
        if (frame == 7) live.SetKey(Key::Escape, true);  // a device, not the script
        recorder.Record(frame, live);
        // Copied now, because the next BeginFrame empties the list.
        liveFrames.push_back(live.FrameEvents());
        time += frame < 20 ? 1.0 / 60 : 1.0 / 30;  // time scale changes mid-run
    }
    ASSERT_TRUE(player.Finished());

    InputScriptPlayer replayer(ParseOrFail(recorder.Text(), "recorded.txt"));
    Input replay;
    // Game time stands still at 0 during the replay, so a recorded time entry later than 0 would
    // not fire. The events can match only if they were written as frame entries.
    const auto replayFrames = PlayFrames(replayer, replay, frames, [](int) { return 0.0; });
    for (int frame = 0; frame < frames; ++frame) {
        // The comparison is exact, so floats must survive the trip through text without rounding.
        EXPECT_EQ(replayFrames[frame], liveFrames[frame]) << "frame " << frame;
    }
    EXPECT_TRUE(replayer.Finished());
    EXPECT_EQ(replay.MoveAxis(), live.MoveAxis());
    EXPECT_EQ(replay.PointerPosition(), live.PointerPosition());
    EXPECT_TRUE(replay.GetKey(Key::Escape));
}

TEST(InputRecorder, WritesFrameLinesInScriptFormat) {
    InputRecorder recorder;
    const std::vector<InputEvent> first = {InputEvent::KeyChange(Key::LeftControl, true),
                                           InputEvent::Click("Hud/Map")};
    const std::vector<InputEvent> second = {InputEvent::Move({0.5f, -1})};
    recorder.Record(0, first);
    // A frame without events adds no line.
    recorder.Record(1, std::vector<InputEvent>{});
    recorder.Record(7, second);
    EXPECT_EQ(recorder.Text(),
              "# recorded input\n"
              "frame 0 key Ctrl down\n"
              "frame 0 click Hud/Map\n"
              "frame 7 move 0.5 -1\n");
    EXPECT_EQ(recorder.LastFrame(), 7);
}

TEST(InputRecorder, SkipsFramesThatGoBackwards) {
    Log::SetSink({});
    Log::Clear();
    InputRecorder recorder;
    const std::vector<InputEvent> events = {InputEvent::Click("A")};
    recorder.Record(5, events);
    recorder.Record(5, events);  // more events for the same frame are fine
    const std::string before = recorder.Text();
    // Refused with a log message: neither the text nor the last frame changes.
    recorder.Record(4, events);
    EXPECT_TRUE(Log::Contains("frame 4 recorded after frame 5"));
    EXPECT_EQ(recorder.Text(), before);
    EXPECT_EQ(recorder.LastFrame(), 5);
    Log::Clear();
}

TEST(InputRecorder, SavesAFileTheScriptLoaderReads) {
    Log::SetSink({});
    Log::Clear();
    // The process id keeps test runs in parallel from sharing a directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("islands-recorder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    InputRecorder recorder;
    const std::vector<InputEvent> events = {InputEvent::KeyChange(Key::F5, true)};
    recorder.Record(2, events);

    const std::string path = (dir / "run.txt").string();
    ASSERT_TRUE(recorder.Save(path));
    std::string error;
    const std::optional<InputScript> loaded = InputScript::Load(path, error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->Entries().size(), 1u);
    EXPECT_EQ(loaded->Entries()[0].frame, 2);
    EXPECT_EQ(loaded->Entries()[0].event, events[0]);

    // Save does not create missing directories; it logs the failure and returns false.
    EXPECT_FALSE(recorder.Save((dir / "no-such-dir" / "run.txt").string()));
    EXPECT_TRUE(Log::Contains("cannot write"));
    std::filesystem::remove_all(dir);
    Log::Clear();
}

}  // namespace islands

namespace islands {

TEST(InputRecorder, WritesTheClockStartOnceAtTheHead) {
    InputRecorder recorder;
    recorder.Record(0, std::vector<InputEvent>{InputEvent::Click("Hud/Map")});
    // Set after an event was recorded, yet the clock line still comes out ahead of the frame
    // lines. The later call replaces the earlier value, which matters because the parser rejects a
    // script with two clock lines.
    recorder.SetClockStart("2026-12-23T09:31:15");
    recorder.SetClockStart("2026-12-24T10:00:00");
    EXPECT_EQ(recorder.Text(),
              "# recorded input\nclock 2026-12-24T10:00:00\nframe 0 click Hud/Map\n");
    EXPECT_EQ(ParseOrFail(recorder.Text(), "rec.txt").ClockStart(), "2026-12-24T10:00:00");
}

}  // namespace islands
