/*
 * Checks the text format of input scripts: which lines parse, what entries they give and how
 * errors are worded. An event line starts with a frame number or a time in seconds, followed by a
 * command. Parse returns the entries in text order, not sorted by when they fall due, or else
 * nothing and an error naming the source, the line and the problem. Load does the same for a file
 * and uses its path as the name.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include <filesystem>
#include <fstream>

#include "InputTestSupport.h"

namespace islands {
namespace {

// One expected entry. atTime tells how to read when: as seconds if true, as a frame number if
// false.
struct Expected {
    bool atTime;
    double when;
    InputEvent event;
    // Counted from 1, with blank and comment lines included.
    int line;
};

void ExpectEntries(const InputScript& script, const std::vector<Expected>& expected) {
    // Leaves this helper on a size mismatch, so the loop cannot index past the shorter list.
    // ASSERT macros return from the enclosing function, which therefore has to be void.
    ASSERT_EQ(script.Entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const InputScript::Entry& e = script.Entries()[i];
        const Expected& x = expected[i];
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(e.atTime, x.atTime);
        EXPECT_EQ(e.atTime ? e.time : e.frame, x.when);
        EXPECT_EQ(e.event, x.event);
        EXPECT_EQ(e.line, x.line);
    }
}

}  // namespace

TEST(InputScript, ReadsEveryCommandWithCommentsAndBlankLines) {
    // Also covers tabs and repeated spaces, a CRLF line end, a leading plus sign and an exponent.
    const char* text =
        "# a walk to the shop\n"
        "\n"
        "frame 10 key T down   # talk\n"
        "time 2.5 key W up\r\n"
        "\tframe  30\tmove 0 1\n"
        "frame 31 look 5 -2.75\n"
        "   # indented comment\n"
        "frame 32 pointer 640.5 360\n"
        "frame 40 click Shop/Close\n"
        "frame 41 key mouseleft down\n"
        "time 0 tap Enter\n"
        "frame 0 scroll +0 -1e-3\n"
        "frame 42 key Shift up";  // no newline at the end
    std::string error;
    const std::optional<InputScript> script = InputScript::Parse(text, "walk.txt", error);
    ASSERT_TRUE(script) << error;
    ExpectEntries(*script, {
                               {false, 10, InputEvent::KeyChange(Key::T, true), 3},
                               {true, 2.5, InputEvent::KeyChange(Key::W, false), 4},
                               {false, 30, InputEvent::Move({0, 1}), 5},
                               {false, 31, InputEvent::Look({5, -2.75f}), 6},
                               {false, 32, InputEvent::Pointer({640.5f, 360}), 8},
                               {false, 40, InputEvent::Click("Shop/Close"), 9},
                               {false, 41, InputEvent::KeyChange(Key::Mouse0, true), 10},
                               {true, 0, InputEvent::KeyChange(Key::Return, true), 11},
                               {true, 0, InputEvent::KeyChange(Key::Return, false), 11},
                               {false, 0, InputEvent::Scroll({0, -1e-3f}), 12},
                               {false, 42, InputEvent::KeyChange(Key::LeftShift, false), 13},
                           });
}

TEST(InputScript, EmptyTextIsAnEmptyScript) {
    std::string error;
    for (const char* text : {"", "\n\n", "# nothing yet\n   \n"}) {
        // An empty script is a success with no entries, distinct from the empty optional that
        // signals an error.
        const std::optional<InputScript> script = InputScript::Parse(text, "empty.txt", error);
        ASSERT_TRUE(script) << error;
        EXPECT_TRUE(script->Entries().empty());
    }
}

TEST(InputScript, BadLineNamesFileLineAndProblem) {
    const struct {
        const char* line;
        // The message without its source and line prefix. Word counts leave out the frame or time
        // and the command itself, so "frame 10 key W" counts one. Numbers too large for their type
        // are refused like malformed ones, as with 1e99 for a float, while a negative frame or
        // time gets a range message of its own. A date and time split by a space are two words, so
        // clock refuses them.
        const char* message;
    } cases[] = {
        {"frame 10 key Q1 down", "unknown key 'Q1'"},
        {"frame 10 tap Mouse9", "unknown key 'Mouse9'"},
        {"frame 10 key W sideways", "expected 'down' or 'up' after the key, got 'sideways'"},
        {"frame 10 key W", "'key' takes a key name and down or up, got 1 word"},
        {"frame 10 key W down now", "'key' takes a key name and down or up, got 3 words"},
        {"frame 10 tap", "'tap' takes a key name, got 0 words"},
        {"frame 10 move 1", "'move' takes two numbers, got 1 word"},
        {"frame 10 pointer 1 2 3", "'pointer' takes two numbers, got 3 words"},
        {"frame 10 look 1 y", "'y' is not a number"},
        {"frame 10 look 1,5 2", "'1,5' is not a number"},
        {"frame 10 move nan 0", "'nan' is not a number"},
        {"frame 10 scroll 0 1e99", "'1e99' is not a number"},
        {"frame 10 click Shop Close", "'click' takes one widget path, got 2 words"},
        {"frame 10 click", "'click' takes one widget path, got 0 words"},
        {"frame 10 jump", "unknown command 'jump'"},
        {"frame 10 Key W down", "unknown command 'Key'"},
        {"frame 10", "missing command after 'frame 10'"},
        {"frame", "'frame' needs a frame number"},
        {"frame x key W down", "bad frame number 'x'"},
        {"frame 1.5 key W down", "bad frame number '1.5'"},
        {"frame 99999999999 key W down", "bad frame number '99999999999'"},
        {"frame -1 key W down", "frame -1 is before the first frame, 0"},
        {"time", "'time' needs a time in seconds"},
        {"time soon move 0 1", "bad time 'soon'"},
        {"time inf move 0 1", "bad time 'inf'"},
        {"time -0.5 move 0 1", "time -0.5 is before the start, 0"},
        {"at 10 key W down", "expected 'frame N' or 'time S' first, got 'at'"},
        {"10 key W down", "expected 'frame N' or 'time S' first, got '10'"},
        {"clock", "'clock' needs one date and time"},
        {"clock 2026-12-23 09:31:15", "'clock' needs one date and time"},
    };
    for (const auto& c : cases) {
        // Good lines around the bad one: the number must be the bad line's, and parsing stops
        // there.
        const std::string text =
            std::string("# header\nframe 1 key W down\n\n") + c.line + "\nframe 2 key Q9 down\n";
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "inputs.txt", error)) << c.line;
        // The header, the key line and the blank line come first, which makes the bad line number
        // 4.
        EXPECT_EQ(error, std::string("inputs.txt:4: ") + c.message) << c.line;
    }
}

TEST(InputScript, KeepsOneClockStart) {
    std::string error;
    auto script = InputScript::Parse("# recorded input\nclock 2026-12-23T09:31:15\nframe 1 tap E\n",
                                     "rec.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->ClockStart(), "2026-12-23T09:31:15");
    // The tap alone accounts for both entries; the clock line is kept apart from them.
    EXPECT_EQ(script->Entries().size(), 2u);
    EXPECT_FALSE(InputScript::Parse("clock a\nclock b\n", "rec.txt", error));
    EXPECT_EQ(error, "rec.txt:2: a second 'clock' line");
}

TEST(InputScript, LoadsFileAndNamesItInErrors) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("islands-inputscript-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.txt").string();
    const std::string bad = (dir / "bad.txt").string();
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // opens it.
    std::ofstream(good) << "frame 3 click Map/Open\n";
    std::ofstream(bad) << "frame 3 click Map/Open\nframe 4 key Q1 down\n";

    std::string error;
    const std::optional<InputScript> script = InputScript::Load(good, error);
    ASSERT_TRUE(script) << error;
    ExpectEntries(*script, {{false, 3, InputEvent::Click("Map/Open"), 1}});

    EXPECT_FALSE(InputScript::Load(bad, error));
    EXPECT_EQ(error, bad + ":2: unknown key 'Q1'");

    const std::string missing = (dir / "missing.txt").string();
    EXPECT_FALSE(InputScript::Load(missing, error));
    // A file that cannot be opened has no line to name, so the message follows the path directly.
    EXPECT_EQ(error, missing + ": cannot open the input script");
    std::filesystem::remove_all(dir);
}

}  // namespace islands
