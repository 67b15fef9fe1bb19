#include "HeadlessRunner.h"

#include "Report.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/InputRecorder.h"
#include "platform/InputScript.h"
#include "platform/InputScriptPlayer.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace islands {

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
    const auto wallStart = std::chrono::steady_clock::now();

    std::optional<InputScriptPlayer> player;
    if (!options.input.empty()) {
        std::string error;
        auto script = InputScript::Load(options.input.string(), error);
        if (!script) {
            err << "islands: " << error << "\n";
            return 2;
        }
        player.emplace(std::move(*script));
    }

    Engine engine;
    engine.GetRandom().Seed(options.seed);
    const std::filesystem::path savePath = options.save.empty() ? SettingsStore::DefaultPath() : options.save;
    engine.SetSettings(SettingsStore::Open(savePath));

    Content content;
    const std::filesystem::path folder = options.content.empty() ? std::filesystem::path(ISLANDS_CONTENT_DIR) : options.content;
    if (!content.Load(folder, engine)) {
        err << "islands: bad content:\n" << content.Error() << "\n";
        return 2;
    }

    InputRecorder recorder;
    if (player) {
        engine.AddFrameBeginHook([&] {
            player->Apply(static_cast<int>(engine.GetTime().FrameIndex()), engine.GetTime().GameTime(), engine.GetInput());
        });
    }

    if (!engine.LoadScene(content.FirstScene())) {
        err << "islands: scene '" << content.FirstScene() << "' could not be built\n";
        return 2;
    }

    std::int64_t frames = 0;
    const bool bySeconds = options.gameSeconds >= 0.0;
    const std::int64_t frameLimit = options.frames >= 0 ? options.frames : (bySeconds ? -1 : 600);
    while (true) {
        if (frameLimit >= 0 && frames >= frameLimit) break;
        if (bySeconds && engine.GetTime().GameTime() >= options.gameSeconds - 1e-9) break;
        engine.RunFrame(options.frameTime);
        if (!options.record.empty()) recorder.Record(static_cast<int>(engine.GetTime().FrameIndex()), engine.GetInput());
        ++frames;
    }

    if (!options.record.empty() && !recorder.Save(options.record.string())) {
        err << "islands: cannot write the recording to " << options.record.string() << "\n";
        return 2;
    }

    if (options.reportJson) {
        nlohmann::json report;
        report["frames"] = frames;
        report["gameSeconds"] = engine.GetTime().GameTime();
        report["wallSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        AddGameReport(engine, report);
        out << report.dump(2) << "\n";
    }
    return 0;
}

}  // namespace islands
