#include "GameRunner.h"

#include "EpilogueWatch.h"
#include "FrameCosts.h"
#include "ProgressLine.h"
#include "Report.h"
#include "RunClock.h"
#include "RunSave.h"
#include "StopRule.h"
#include "autopilot/Autopilot.h"
#include "core/PlayerData.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalTime.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/PadBindings.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/settings/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace islands {

namespace {

// The analytics queue lives beside the save; events leave the machine only for a collector
// named by $ISLANDS_ANALYTICS_URL or the setting "AnalyticsCollectorUrl".
void ConfigureServices(Engine& engine, const RunOptions& options) {
    AnalyticsService::Config analytics;
    analytics.queuePath = AnalyticsService::QueuePathBeside(engine.GetSettings().Path());
    const char* url = std::getenv("ISLANDS_ANALYTICS_URL");
    analytics.collectorUrl =
        url && *url ? url : engine.GetSettings().GetString("AnalyticsCollectorUrl");
    engine.Service<AnalyticsService>().Configure(analytics);
    engine.Service<AdsService>().SetFill(ParseEnum<AdFill>(options.ads).value_or(AdFill::Fill));
}

// The scene a run starts in: the one asked for, else the menu when preferred, else the
// content's first.
std::string FirstScene(const RunOptions& options, const Content& content) {
    if (!options.scene.empty()) return options.scene;
    if (options.preferMenu && content.HasScene("Menu")) return "Menu";
    return content.FirstScene();
}

// Plays frames until the stop rule or the driver ends the run, recording the inputs when
// asked, and watching the costs, the epilogue and the autopilot's progress; returns the
// frames played.
std::int64_t PlayFrames(Engine& engine, FrameDriver& driver, const RunOptions& options,
                        Autopilot* autopilot, InputRecorder& recorder, FrameCosts& cost,
                        EpilogueWatch& epilogue) {
    const StopRule stop(options, driver.DefaultFrameLimit());
    ProgressLine progress;
    std::int64_t frames = 0;
    auto done = [&] { return stop.Done(engine, frames, epilogue.Told()); };
    float frameTime = options.frameTime;
    while (!done() && driver.NextFrame(frameTime)) {
        const auto frameStart = std::chrono::steady_clock::now();
        engine.RunFrame(frameTime);
        cost.Add(
            engine,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count(),
            autopilot ? &autopilot->Activity() : nullptr);
        if (!options.record.empty())
            recorder.Record(static_cast<int>(engine.GetTime().FrameIndex()), engine.GetInput());
        ++frames;
        epilogue.Look(engine);
        driver.Present(engine, done());
        if (autopilot) autopilot->NoteLevel(PlayerData::Level(), engine.GetTime().GameTime());
        if (autopilot && options.progress) progress.Tick(engine, *autopilot);
    }
    if (autopilot && options.progress) progress.Last(engine, *autopilot);
    return frames;
}

// The run's summary for `--report json`: its length, the game's state, the frame costs, the
// driver's and the autopilot's figures, the commits.
nlohmann::json Report(Engine& engine, std::int64_t frames, double wallSeconds,
                      const FrameCosts& cost, const FrameDriver& driver, const Autopilot* autopilot,
                      const RunSave& save, const EpilogueWatch& epilogue) {
    nlohmann::json report;
    report["frames"] = frames;
    report["gameSeconds"] = engine.GetTime().GameTime();
    report["wallSeconds"] = wallSeconds;
    AddGameReport(engine, report);
    cost.Report(report["frameMicros"], frames);
    driver.Report(report);
    if (autopilot) AddAutopilotReport(*autopilot, report);
    save.Report(report);
    report["epilogueSeconds"] =
        epilogue.ShownAt() >= 0.0 ? nlohmann::json(epilogue.ShownAt()) : nullptr;
    return report;
}

}  // namespace

int RunGame(const RunOptions& options, FrameDriver& driver, std::ostream& out, std::ostream& err) {
    const auto wallStart = std::chrono::steady_clock::now();
    // Everything that can stop a run is found before its first frame.
    auto refuse = [&](const std::string& line) {
        err << "islands: " << line << "\n";
        driver.Refuse(line);
        return 2;
    };

    std::optional<InputScriptPlayer> player;
    std::string clockStart = options.clockStart;
    if (!options.input.empty()) {
        std::string error;
        auto script = InputScript::Load(options.input.string(), error);
        if (!script) return refuse(error);
        // A recording's start time comes back with its inputs, unless told otherwise.
        if (clockStart.empty()) clockStart = script->ClockStart();
        player.emplace(std::move(*script));
    }
    if (!options.record.empty() && !std::ofstream(options.record, std::ios::app)) {
        return refuse("cannot write the recording to " + options.record.string());
    }

    Engine engine;
    engine.GetRandom().Seed(options.seed);
    std::string error;
    RunClock clock;
    if (!clock.Install(engine, options, clockStart, error)) return refuse(error);
    RunSave save;
    if (!save.Open(engine, options, error)) return refuse(error);
    ConfigureServices(engine, options);
    // Before the content is built, so every component wakes knowing it is on a phone.
    if (options.touch) {
        engine.GetPlatform().SetIsMobile(true);
        engine.GetPlatform().SetLastDevice(InputDevice::Touch);
    }
    engine.Service<InputBindings>().Load(engine.GetSettings());
    save.Watch(engine, options);
    engine.Service<PadBindings>().Load(engine.GetSettings());

    Content content;
    const std::filesystem::path folder =
        options.content.empty() ? Content::BuiltInFolder() : options.content;
    if (folder.empty()) return refuse("no built-in island beside the game; give --content DIR");
    if (!content.Load(folder, engine)) {
        err << "islands: bad content:\n" << content.Error() << "\n";
        return 2;
    }

    InputRecorder recorder;
    // The start as the run saw it, offset included: the replay needs no flags of its own.
    if (clock.Simulated()) recorder.SetClockStart(LocalTime::Format(engine.GetClock().Now()));
    std::optional<Autopilot> autopilot;
    if (options.autopilot) {
        autopilot.emplace(engine);
        engine.AddFrameBeginHook([&] { autopilot->Apply(); });
    }
    if (player) {
        engine.AddFrameBeginHook([&] {
            player->Apply(static_cast<int>(engine.GetTime().FrameIndex()),
                          engine.GetTime().GameTime(), engine.GetInput());
        });
    }

    if (!driver.Attach(engine, err)) return 2;
    struct DetachAtExit {
        FrameDriver& driver;
        Engine& engine;
        ~DetachAtExit() { driver.Detach(engine); }
    } detach{driver, engine};

    const std::string firstScene = FirstScene(options, content);
    if (!content.HasScene(firstScene)) return refuse("there is no scene '" + firstScene + "'");
    if (!engine.LoadScene(firstScene)) {
        err << "islands: scene '" << firstScene << "' could not be built\n";
        return 2;
    }

    EpilogueWatch epilogue;
    FrameCosts cost(engine);
    const std::int64_t frames = PlayFrames(
        engine, driver, options, autopilot ? &*autopilot : nullptr, recorder, cost, epilogue);

    if (!driver.Succeeded()) return 2;
    if (!options.record.empty() && !recorder.Save(options.record.string())) {
        err << "islands: cannot write the recording to " << options.record.string() << "\n";
        return 2;
    }

    if (options.reportJson) {
        const double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        out << Report(engine, frames, wallSeconds, cost, driver, autopilot ? &*autopilot : nullptr,
                      save, epilogue)
                   .dump(2)
            << "\n";
    }
    return 0;
}

}  // namespace islands
