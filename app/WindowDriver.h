#pragma once

#include "FrameDriver.h"

#include <glm/glm.hpp>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

union SDL_Event;

namespace islands {

class DesktopWindow;
class GamepadInput;
class TouchInput;
class HudRenderer;
class SceneRenderer;
class WindowSettingsPanel;
class ViewFeel;
class WindowSettings;
class WindowInput;

/// Plays the run in a desktop window: draws each frame, feeds the keyboard and mouse into
/// the game's input and plays its sound. Frames last as long as they really took (steady
/// clock), or, when `fixedFrameTime` is positive, exactly that long each, paced to real time,
/// so a recorded or scripted session replays headless frame for frame.
class WindowDriver final : public FrameDriver {
public:
    WindowDriver(float fixedFrameTime, std::filesystem::path screenshot);
    ~WindowDriver() override;
    /// The window's size in pixels for this run, over the stored or usual one.
    void SetWindowSize(glm::ivec2 size) { _windowSize = size; }

    bool Attach(Engine& engine, std::ostream& err) override;
    bool NextFrame(float& frameTime) override;
    void Present(Engine& engine, bool last) override;
    std::int64_t DefaultFrameLimit() const override { return -1; }
    void Detach(Engine& engine) override;
    void Report(nlohmann::json& report) const override;
    void Refuse(const std::string& line) override;
    bool Succeeded() const override { return _succeeded; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int MaxUnsyncedRate = 144;

    void PollEvents(Engine& engine);
    /// An event while the settings panel is open; false when the game should have it too.
    bool HandlePanelEvent(const SDL_Event& event, float& wheel);
    /// A pad's event while the settings panel is open: a button for its listening binding,
    /// B closing it; false for events the pad's reader still needs (plugging).
    bool HandlePanelPadEvent(const SDL_Event& event);

    float _fixedFrameTime;
    std::filesystem::path _screenshot;
    glm::ivec2 _windowSize{0};
    bool _shotWritten = false;
    std::ostream* _err = nullptr;
    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<HudRenderer> _hud;
    std::unique_ptr<WindowInput> _input;
    std::unique_ptr<GamepadInput> _pad;
    std::unique_ptr<TouchInput> _touch;
    std::unique_ptr<ViewFeel> _feel;
    std::unique_ptr<WindowSettings> _settings;
    std::unique_ptr<WindowSettingsPanel> _panel;
    glm::vec2 _pointer{0.0f};
    std::array<bool, 3> _buttons{};
    Clock::time_point _last{};
    Clock::time_point _firstPresent{};
    Clock::time_point _lastPresent{};
    float _frameTime = 1.0f / 60.0f;
    std::int64_t _presented = 0;
    std::int64_t _drawCalls = 0;
    std::int64_t _triangles = 0;
    std::string _audioDevice;  // "" without a sound device
    bool _succeeded = true;
    bool _quit = false;
    bool _padNavigationHeldOff = false;
};

}  // namespace islands
