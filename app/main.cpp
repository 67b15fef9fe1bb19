/*
 * Turns the command line into one run of the game and returns its exit code. A first word of
 * settings, localization or analytics goes straight to its own command, with no option parsing
 * here. Anything else fills one RunOptions, which is then checked for combinations that cannot
 * work and handed to the headless runner or, with a WindowDriver, to the windowed one. Help and
 * version return 0, and whatever is refused here returns 2 with a line on the error stream before
 * a run starts.
 */
#include "GameRunner.h"
#include "HeadlessRunner.h"
#include "SettingsCommand.h"
#include "ToolCommands.h"
#include "WindowDriver.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/WindowSettings.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

constexpr const char* Usage = "islands: a first-person gathering game";

// NaN passes CLI11's range checks (every comparison with it is false), and infinity passes
// PositiveNumber; neither is a number of frames or seconds.
CLI::Validator FiniteNumber(bool positive) {
    // Points at a string literal, so the copy the lambda captures stays valid after this function
    // has returned.
    const char* const want = positive ? "a finite number above 0" : "a finite number, 0 or more";
    return CLI::Validator(
        [=](std::string& text) {
            double value = 0.0;
            // Reads the same in every locale and takes no leading space or plus sign. It stops at
            // the first character that does not fit, so "1.5x" parses as 1.5 and is refused below
            // because the end was not reached.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The upper bound keeps the value within a float's range: 1e39 is finite as a double
            // but would not fit.
            const bool ok = ec == std::errc() && end == text.data() + text.size() &&
                            std::isfinite(value) && value <= 3.4e38 &&
                            (positive ? value > 0.0 : value >= 0.0);
            // CLI11 takes an empty string as acceptance and anything else as the error message. At
            // most 80 characters of the input are echoed.
            return ok ? std::string()
                      : std::string("expected ") + want + ", got " + text.substr(0, 80);
        },
        "NUMBER");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace islands;
    // Matched only as the very first word: after an option, as in "--headless settings", it is
    // left to the parser below.
    if (argc >= 2 && std::string(argv[1]) == "settings") {
        std::vector<std::string> args(argv + 2, argv + argc);
        return RunSettingsCommand(args, {}, std::cout, std::cerr);
    }
    if (argc >= 2 &&
        (std::string(argv[1]) == "localization" || std::string(argv[1]) == "analytics")) {
        std::vector<std::string> args(argv + 2, argv + argc);
        return std::string(argv[1]) == "localization"
                   ? RunLocalizationCommand(args, std::cout, std::cerr)
                   : RunAnalyticsCommand(args, std::cout, std::cerr);
    }

    CLI::App app(Usage, "islands");
    app.set_version_flag("--version", std::string("islands ") + ISLANDS_VERSION);
    app.footer(
        "Also: islands settings [--save PATH] list | get KEY | set KEY VALUE [--type "
        "int|float|string] | delete KEY | reset\n"
        "      islands localization pull [--save PATH] [--content DIR] [--verbose]\n"
        "      islands analytics [--save PATH] list");
    // The options below are bound to these locals by reference, and parsing writes into them; what
    // the command line leaves out keeps the value set here.
    RunOptions options;
    bool headless = false;
    std::string report;
    std::string screenshot;
    bool frameTimeGiven = false;
    app.add_flag("--headless", headless,
                 "Run without a window, as fast as possible, with a fixed frame time");
    app.add_option("--frames", options.frames,
                   "Stop after N frames (default 600 unless --game-seconds)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--game-seconds", options.gameSeconds, "Stop after S seconds of game time")
        ->check(FiniteNumber(false));
    // The callback notes that the option was given at all, which its value cannot tell: naming the
    // default frame time still switches the window to fixed frames.
    app.add_option("--frame-time", options.frameTime,
                   "Seconds per frame (headless default 1/60; in the window, fixed frames instead "
                   "of real time)")
        ->check(FiniteNumber(true))
        ->each([&](const std::string&) { frameTimeGiven = true; });
    app.add_option("--scene", options.scene,
                   "Scene to start in (default: the game scene headless, the menu in the window)");
    app.add_option("--content", options.content, "Content folder (default: the built-in island)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--save", options.save,
                   "Stored settings file (default: $ISLANDS_SAVE or the user's data folder)");
    app.add_flag("--no-save", options.noSave, "Keep the settings in memory; nothing is saved");
    app.add_option("--seed", options.seed, "Seed of every random draw");
    app.add_option("--input", options.input, "Script of player inputs to play")
        ->check(CLI::ExistingFile);
    app.add_option("--record", options.record, "Write the inputs this run received to FILE");
    app.add_flag("--autopilot", options.autopilot,
                 "Play the island by itself, through player inputs");
    app.add_option("--until-level", options.untilLevel, "Stop once the island level reaches N")
        ->check(CLI::NonNegativeNumber);
    std::string until;
    app.add_option("--until", until,
                   "Stop once the story reaches its end: epilogue (the autopilot's default)")
        ->check(CLI::IsMember({"epilogue"}));
    // The leading "!" makes this a negative flag: giving it stores false in options.progress.
    app.add_flag("!--no-progress", options.progress, "No live progress line");
    app.add_option("--screenshot", screenshot,
                   "Window: save the last frame (see --frames) as a PNG and exit");
    std::string windowSize;
    app.add_option("--window", windowSize,
                   "Window: open at WxH pixels (720x1280 stands a phone upright) instead of the "
                   "stored size, or for a scripted run or a screenshot the usual 1280x720");
    app.add_option("--ads", options.ads, "How the house ads answer: fill, no-fill or fail")
        ->check(CLI::IsMember({"fill", "no-fill", "fail"}));
    app.add_flag("--touch", options.touch,
                 "Play as on a touch screen: the phone's HUD and controls from the start (in the "
                 "window, the first touch turns them on too)");
    app.add_option("--report", report, "Print a final summary: json")
        ->check(CLI::IsMember({"json"}));
    app.add_option("--clock-start", options.clockStart,
                   "Headless and scripted runs: the wall clock starts at this local time "
                   "(2026-12-23T09:31:15; default: now, or the recording's)");
    app.add_option("--clock-offset", options.clockOffset,
                   "Seconds added to the wall clock (time travel; negative goes back)");

    // Test only, and so kept out of --help: the fault-injection check ends runs with them.
    std::string exitWhen = "before";
    app.add_option("--exit-at-commit", options.exitAtCommit)->group("");
    app.add_option("--exit-when", exitWhen)->check(CLI::IsMember({"before", "after"}))->group("");

    // CLI11 reports help and version by throwing too, and both types derive from ParseError, so
    // their handlers have to come before the general one.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << "islands " << ISLANDS_VERSION << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "islands: " << e.what() << "\n";
        return 2;
    }
    // The parser has already limited these words to their allowed values, so one comparison
    // settles each; an option not given compares false.
    options.reportJson = report == "json";
    options.exitAfterCommit = exitWhen == "after";
    options.untilEpilogue = until == "epilogue";
    // Beyond about 150 years either way the clock's time points overflow.
    if (!(std::abs(options.clockOffset) <= 5e9)) {
        // The test is negated so that NaN, which fails every comparison, ends up here as well. The
        // limit of 5e9 seconds is about 158 years.
        std::cerr << "islands: --clock-offset must be a finite number of seconds within 5e9\n";
        return 2;
    }
    options.preferMenu = !headless;
    if (headless) {
        if (!screenshot.empty()) {
            std::cerr << "islands: --screenshot needs the window; run without --headless\n";
            return 2;
        }
        if (!windowSize.empty()) {
            std::cerr << "islands: --window needs the window; run without --headless\n";
            return 2;
        }
        return RunHeadless(options, std::cout, std::cerr);
    }
    // Asked only after the headless branch has returned, so a machine without a display can still
    // run headless.
    if (!DesktopWindow::DisplayAvailable()) {
        std::cerr << "islands: no display here (DISPLAY and WAYLAND_DISPLAY are unset); run with "
                     "--headless\n";
        return 2;
    }
    // Scripted, recorded and screenshot runs take fixed frames, so they replay headless
    // frame for frame; a player's own session follows the real clock.
    const bool fixed =
        frameTimeGiven || !options.input.empty() || !options.record.empty() || !screenshot.empty();
    // One decision sets both the clock and the driver, so they cannot disagree. With --input alone
    // the driver gets options.frameTime as it stands; in a player's own session it gets 0 and the
    // real clock is used.
    options.realClock = !fixed;
    WindowDriver driver(fixed ? options.frameTime : 0.0f, screenshot);
    if (!windowSize.empty()) {
        int width = 0, height = 0;
        char x = 0, rest = 0;
        const glm::ivec2 low = WindowSettings::MinSize, high = WindowSettings::MaxSize;
        // Three conversions mean a width, one character and a height with nothing after them.
        // "1280x720" gives 3, "1280x" gives 2, and "1280x720p" gives 4 because the last %c catches
        // the "p". Both size limits are themselves allowed.
        if (std::sscanf(windowSize.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 ||
            x != 'x' || width < low.x || height < low.y || width > high.x || height > high.y) {
            std::cerr << "islands: --window takes WIDTHxHEIGHT, " << low.x << "x" << low.y << " to "
                      << high.x << "x" << high.y << "\n";
            return 2;
        }
        driver.SetWindowSize({width, height});
    }
    return RunGame(options, driver, std::cout, std::cerr);
}
