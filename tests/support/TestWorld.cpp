/*
 * Builds an engine whose clock, random seed and input are in the test's hands, and steps it frame
 * by frame. Keys and clicks wait in the world until a hook at the start of the next frame passes
 * them on, so they do nothing before Frames or Seconds runs. Content comes from a temporary folder
 * filled by File or from the game's own folder.
 */
#include "support/TestWorld.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/settings/SettingsStore.h"

#include <fstream>
#include <random>

namespace islands::test {

TestWorld::TestWorld() : _engine(std::make_unique<Engine>()) {
    Log::SetSink({});
    Log::Clear();
    // Fifty years of 365 days past the clock's epoch: a fixed start, the same in each run.
    _engine->SetClock(std::make_unique<ManualClock>(
        std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50))));
    _engine->GetRandom().Seed(12345);
    _engine->AddFrameBeginHook([this] {
        // Queue order is kept, so a Tap's press comes before its release within one frame; clicks
        // follow the keys.
        for (auto [key, down] : _pending) _engine->GetInput().SetKey(key, down);
        _pending.clear();
        for (const std::string& path : _pendingClicks) _engine->GetInput().Click(path);
        _pendingClicks.clear();
    });
}

TestWorld::~TestWorld() {
    // The engine goes first, as its scenes may still use the content; the folder on disk goes
    // last.
    _engine.reset();
    _content.reset();
    while (!_replaced.empty()) _replaced.pop_back();
    if (!_folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
}

void TestWorld::File(const std::string& relativePath, const std::string& text) {
    if (_folder.empty()) {
        std::random_device rd;
        _folder = std::filesystem::temp_directory_path() /
                  ("islands-test-" + std::to_string(rd()) + std::to_string(rd()));
    }
    const std::filesystem::path path = _folder / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

bool TestWorld::LoadContent() {
    // Without any file written, a bare project.json creates the folder that Load is given.
    if (_folder.empty()) File("project.json", "{}");
    if (_content) _replaced.push_back(std::move(_content));
    _content = std::make_unique<Content>();
    return _content->Load(_folder, *_engine);
}

bool TestWorld::LoadBuiltInContent() {
    // Past the prelude, whose texts hold the player's controls for its first seconds; the
    // prelude's own tests store the first guide step.
    SettingsStore& settings = _engine->GetSettings();
    if (!settings.HasKey("GuideIndex")) settings.SetInt("GuideIndex", 1);
    if (_content) _replaced.push_back(std::move(_content));
    _content = std::make_unique<Content>();
    return _content->Load(ISLANDS_CONTENT_DIR, *_engine);
}

int TestWorld::TimesPlayed(const std::string& clipName) {
    NullAudioBackend* backend = _engine->Service<AudioSystem>().NullBackend();
    if (!backend) return 0;
    int n = 0;
    for (const auto& voice : backend->Started()) n += voice.clip && voice.clip->Name() == clipName;
    return n;
}

void TestWorld::Frames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) _engine->RunFrame(frameTime);
}

void TestWorld::Seconds(double seconds, float frameTime) {
    const double start = _engine->GetTime().GameTime();
    // Bounds the loop when game time creeps: 2 seconds asked for end after about 2001 unscaled
    // seconds at the latest.
    const double unscaledStart = _engine->GetTime().UnscaledTime();
    // A hair of slack: sums of frame times land just under round numbers.
    while (_engine->GetTime().GameTime() - start < seconds - 1e-6 &&
           _engine->GetTime().UnscaledTime() - unscaledStart < seconds * 1000.0 + 1.0) {
        _engine->RunFrame(frameTime);
        // At time scale 0 game time stands still, so unscaled time since the call began decides.
        if (_engine->GetTime().TimeScale() == 0.0f &&
            _engine->GetTime().UnscaledTime() - unscaledStart >= seconds - 1e-6)
            break;
    }
}

}  // namespace islands::test
