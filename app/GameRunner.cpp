#include "GameRunner.h"

#include "Autopilot.h"
#include "Report.h"
#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "economy/ResourceManager.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/PadBindings.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/settings/SettingsStore.h"
#include "ui/EpiloguePanel.h"
#include "ui/ManagerUI.h"

#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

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

// The frame cost that `share` of the frames stay at or under (nearest rank).
double Percentile(std::vector<double> frames, double share) {
    if (frames.empty()) return 0.0;
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(frames.size())));
    const std::size_t index = std::min(frames.size() - 1, rank > 0 ? rank - 1 : 0);
    std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(index),
                     frames.end());
    return frames[index];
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
    const std::optional<Clock::TimePoint> start =
        clockStart.empty() ? std::optional(std::chrono::floor<std::chrono::seconds>(
                                 std::chrono::system_clock::now()))
                           : LocalTime::Parse(clockStart);
    if (!start) {
        return refuse("the clock start '" + clockStart +
                      "' is not a local date and time like 2026-12-23T09:31:15");
    }
    SimulatedClock* simulated = nullptr;
    std::unique_ptr<Clock> clock;
    if (options.realClock) {
        clock = std::make_unique<SystemClock>();
    } else {
        auto owned = std::make_unique<SimulatedClock>(*start);
        simulated = owned.get();
        clock = std::move(owned);
        // Advanced after each frame's game work, by the real length of the frame: the
        // factory keeps time while the game is paused.
        engine.AddFrameHook(
            [simulated](float, float unscaled) { simulated->AdvanceSeconds(unscaled); });
    }
    if (options.clockOffset != 0.0) {
        clock = std::make_unique<OffsetClock>(
            std::move(clock), std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                  std::chrono::duration<double>(options.clockOffset)));
    }
    engine.SetClock(std::move(clock));
    if (options.noSave) {
        engine.SetSettings(SettingsStore::InMemory());
    } else {
        // A game that cannot keep its progress does not start: the player would lose the run.
        const std::filesystem::path savePath =
            options.save.empty() ? SettingsStore::DefaultPath() : options.save;
        SettingsStore::Opened save = SettingsStore::TryOpen(savePath, {.exclusive = true});
        if (!save.store) return refuse(save.error + " (--no-save plays without saving)");
        engine.SetSettings(std::move(save.store));
    }
    ConfigureServices(engine, options);
    // Before the content is built, so every component wakes knowing it is on a phone.
    if (options.touch) engine.GetPlatform().SetIsMobile(true);
    engine.Service<InputBindings>().Load(engine.GetSettings());
    // The commits of the first minute of game time are the ones the fault-injection check
    // ends every run at; the abrupt end is the kill it stands for.
    std::uint64_t firstMinuteCommits = 0;
    engine.GetSettings().SetCommitHook(
        [&engine, &firstMinuteCommits, options](const SettingsStore::Commit& commit,
                                                SettingsStore::CommitPhase phase) {
            const bool after = phase == SettingsStore::CommitPhase::After;
            if (after && engine.GetTime().GameTime() < 60.0) ++firstMinuteCommits;
            if (commit.number == options.exitAtCommit && after == options.exitAfterCommit)
                ::kill(::getpid(), SIGKILL);
        });
    struct UnhookAtExit {
        Engine& engine;
        ~UnhookAtExit() { engine.GetSettings().SetCommitHook(nullptr); }
    } unhook{engine};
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
    if (simulated) recorder.SetClockStart(LocalTime::Format(engine.GetClock().Now()));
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

    const std::string firstScene = !options.scene.empty() ? options.scene
                                   : options.preferMenu && content.HasScene("Menu")
                                       ? std::string("Menu")
                                       : content.FirstScene();
    if (!content.HasScene(firstScene)) return refuse("there is no scene '" + firstScene + "'");
    if (!engine.LoadScene(firstScene)) {
        err << "islands: scene '" << firstScene << "' could not be built\n";
        return 2;
    }

    std::int64_t frames = 0;
    // The autopilot plays the whole game unless told otherwise; an hour of game time bounds a
    // run that cannot get there.
    const int untilLevel = options.untilLevel;
    const bool untilEpilogue =
        options.untilEpilogue || (options.autopilot && options.frames < 0 &&
                                  options.gameSeconds < 0 && options.untilLevel < 0);
    const double gameSeconds = options.gameSeconds >= 0.0           ? options.gameSeconds
                               : (untilLevel >= 0 || untilEpilogue) ? 3600.0
                                                                    : -1.0;
    // When the epilogue panel first showed, and whether its last words are up: looked at
    // after every frame.
    double epilogueAt = -1.0;
    bool epilogueTold = false;
    auto watchEpilogue = [&] {
        const ManagerUI* ui = ManagerUI::Instance();
        const Object* panel = ui ? ui->Panel(UiPanel::Epilogue) : nullptr;
        if (!panel || !panel->ActiveInHierarchy()) return;
        if (epilogueAt < 0.0) epilogueAt = engine.GetTime().GameTime();
        const auto* epilogue = panel->GetComponent<EpiloguePanel>();
        epilogueTold = epilogue && epilogue->IsFinished();
    };
    const bool bySeconds = gameSeconds >= 0.0;
    const std::int64_t frameLimit =
        options.frames >= 0 ? options.frames : (bySeconds ? -1 : driver.DefaultFrameLimit());
    const bool tty = ::isatty(STDERR_FILENO);
    double nextProgress = 0.0;
    auto progressLine = [&](bool last) {
        const ResourceManager* ledger = ResourceManager::Instance();
        auto held = [&](ResourceType m) { return ledger ? ledger->GetResourceCount(m) : 0; };
        std::fprintf(stderr, "%slevel %d | wood %d stone %d ore %d | game %.1fs | %s%s",
                     tty ? "\r" : "", PlayerData::Level(), held(ResourceType::Wood),
                     held(ResourceType::Stone), held(ResourceType::Ore),
                     engine.GetTime().GameTime(), autopilot->Activity().c_str(),
                     tty && !last ? "\x1b[K" : "\n");
        std::fflush(stderr);
    };
    auto done = [&] {
        if (engine.GetPlatform().QuitRequested()) return true;
        if (frameLimit >= 0 && frames >= frameLimit) return true;
        if (bySeconds && engine.GetTime().GameTime() >= gameSeconds - 1e-9) return true;
        // Game time stands still behind a pausing panel: the same span of real frames ends
        // the run, or it would never end.
        if (bySeconds && engine.GetTime().TimeScale() <= 0.0f &&
            engine.GetTime().UnscaledTime() >= gameSeconds - 1e-9)
            return true;
        if (untilEpilogue && epilogueTold) return true;
        // A level counts as reached once its chunk has risen (its checkpoint is then stored).
        return untilLevel >= 0 && PlayerData::Level() >= untilLevel &&
               LevelChunk::RisingCount() == 0 && frames > 0;
    };
    float frameTime = options.frameTime;
    // The cost of the game's frames on this core: the mean, the busiest second of game time,
    // the worst single frame and the tail (what the autopilot was doing then tells which
    // moment of the game it was). A scene's first frame builds it and is left out of the
    // worst and the tail: a player sees a load there, not a hitch.
    struct FrameCost {
        double total = 0.0, window = 0.0, busiest = 0.0, busiestAt = 0.0;
        int inWindow = 0;
        std::string busiestActivity;
        std::map<std::string, std::pair<double, int>> byActivity;
        std::vector<double> played;
        double worst = 0.0, worstAt = 0.0;
        std::string worstActivity;
    } cost;
    // A load happens at the end of a frame and the new scene starts in the next one.
    std::uint64_t loadsBefore = engine.SceneLoads();
    bool sceneStarting = true;
    while (!done() && driver.NextFrame(frameTime)) {
        const auto frameStart = std::chrono::steady_clock::now();
        engine.RunFrame(frameTime);
        const double spent =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        cost.total += spent;
        const bool loaded = engine.SceneLoads() != loadsBefore;
        if (!sceneStarting && !loaded) {
            cost.played.push_back(spent);
            if (spent > cost.worst) {
                cost.worst = spent;
                cost.worstAt = engine.GetTime().GameTime();
                cost.worstActivity = autopilot ? autopilot->Activity() : "";
            }
        }
        sceneStarting = loaded;
        loadsBefore = engine.SceneLoads();
        cost.window += spent;
        if (autopilot) {
            auto& [sum, count] = cost.byActivity[autopilot->Activity()];
            sum += spent;
            ++count;
        }
        if (++cost.inWindow == 60) {
            if (cost.window / 60.0 > cost.busiest) {
                cost.busiest = cost.window / 60.0;
                cost.busiestAt = engine.GetTime().GameTime();
                cost.busiestActivity = autopilot ? autopilot->Activity() : "";
            }
            cost.window = 0.0;
            cost.inWindow = 0;
        }
        if (!options.record.empty())
            recorder.Record(static_cast<int>(engine.GetTime().FrameIndex()), engine.GetInput());
        ++frames;
        watchEpilogue();
        driver.Present(engine, done());
        if (autopilot) autopilot->NoteLevel(PlayerData::Level(), engine.GetTime().GameTime());
        if (autopilot && options.progress && engine.GetTime().GameTime() >= nextProgress) {
            progressLine(false);
            nextProgress += tty ? 0.5 : 30.0;
        }
    }
    if (autopilot && options.progress) progressLine(true);

    if (!driver.Succeeded()) return 2;
    if (!options.record.empty() && !recorder.Save(options.record.string())) {
        err << "islands: cannot write the recording to " << options.record.string() << "\n";
        return 2;
    }

    if (options.reportJson) {
        nlohmann::json report;
        report["frames"] = frames;
        report["gameSeconds"] = engine.GetTime().GameTime();
        report["wallSeconds"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        AddGameReport(engine, report);
        report["frameMicros"] = {
            {"mean", frames > 0 ? 1e6 * cost.total / static_cast<double>(frames) : 0.0},
            {"busiestSecond", 1e6 * cost.busiest},
            {"busiestAt", cost.busiestAt},
            {"busiestActivity", cost.busiestActivity},
            {"worst", 1e6 * cost.worst},
            {"worstAt", cost.worstAt},
            {"worstActivity", cost.worstActivity},
            {"p99", 1e6 * Percentile(cost.played, 0.99)},
            {"p999", 1e6 * Percentile(cost.played, 0.999)}};
        for (const auto& [activity, sum] : cost.byActivity)
            report["frameMicros"]["byActivity"][activity] = 1e6 * sum.first / sum.second;
        driver.Report(report);
        if (autopilot) {
            // Game seconds each level took to complete.
            const auto& reached = autopilot->LevelReachedAt();
            nlohmann::json levelSeconds = nlohmann::json::array();
            for (std::size_t i = 1; i < reached.size(); ++i)
                levelSeconds.push_back(reached[i] - reached[i - 1]);
            report["levelSeconds"] = levelSeconds;
            report["deaths"] = autopilot->Deaths();
            report["heals"] = autopilot->Heals();
            report["reloads"] = autopilot->Reloads();
            report["beams"] = autopilot->BeamsUsed();
            report["purchases"] = autopilot->Purchases();
        }
        SettingsStore& store = engine.GetSettings();
        report["commits"] = {{"total", store.SaveCount()},
                             {"firstMinute", firstMinuteCommits},
                             {"byAction", store.CommitsByAction()}};
        nlohmann::json faults = nlohmann::json::array();
        for (const SettingsStore::Fault& fault : store.Faults())
            faults.push_back({{"keys", fault.keys}, {"where", fault.where}});
        report["commits"]["outsideActions"] = faults;
        report["epilogueSeconds"] = epilogueAt >= 0.0 ? nlohmann::json(epilogueAt) : nullptr;
        out << report.dump(2) << "\n";
    }
    return 0;
}

}  // namespace islands
