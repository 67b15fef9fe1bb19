#include "WindowDriver.h"

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/PadBindings.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/GamepadInput.h"
#include "platform/window/HudRenderer.h"
#include "platform/window/OpenAlAudioBackend.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/SdlAudioBackend.h"
#include "platform/window/TouchInput.h"
#include "platform/window/ViewFeel.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowSettings.h"
#include "platform/window/WindowSettingsPanel.h"

#include <SDL.h>
#include <unistd.h>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <thread>

namespace islands {

WindowDriver::WindowDriver(float fixedFrameTime, std::filesystem::path screenshot)
    : _fixedFrameTime(fixedFrameTime), _screenshot(std::move(screenshot)) {}

WindowDriver::~WindowDriver() = default;

namespace {

// Why the screenshot could not be written to this path, or empty: found before the first
// frame, not after the run it was meant to show.
std::string ScreenshotProblem(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
        return ::access(path.c_str(), W_OK) == 0 ? "" : "it cannot be written";
    }
    const std::filesystem::path folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) return "there is no folder " + folder.string();
    return ::access(folder.c_str(), W_OK) == 0 ? "" : "its folder cannot be written";
}

}  // namespace

bool WindowDriver::Attach(Engine& engine, std::ostream& err) {
    std::string error;
    _err = &err;
    if (!_screenshot.empty()) {
        if (const std::string why = ScreenshotProblem(_screenshot); !why.empty()) {
            err << "islands: cannot write the screenshot to " << _screenshot.string() << ": " << why
                << "\n";
            return false;
        }
    }
    _settings = std::make_unique<WindowSettings>(engine);
    // Scripted and measured runs keep the size they are known by; a player's session takes
    // the window the player chose.
    const bool playerSession = _fixedFrameTime <= 0.0f && _screenshot.empty();
    const glm::ivec2 size = _windowSize.x > 0 ? _windowSize
                            : playerSession   ? _settings->Size()
                                              : WindowSettings::DefaultSize;
    _window = DesktopWindow::Open("Islands", size, error);
    if (!_window) {
        err << "islands: " << error << "\n";
        return false;
    }
    _scene = std::make_unique<SceneRenderer>();
    if (!_scene->Ready()) {
        err << "islands: the scene shaders did not build on this OpenGL\n";
        return false;
    }
    if (playerSession) {
        if (_settings->WindowMode() != WindowSettings::Mode::Windowed)
            _window->SetMode(static_cast<int>(_settings->WindowMode()), size);
        if (!_settings->Vsync()) _window->SetVsync(false);
    }
    _hud = std::make_unique<HudRenderer>();
    _panel = std::make_unique<WindowSettingsPanel>(*_settings);
    _panel->SetVsyncAvailable(_window->VsyncAvailable());
    engine.GetPlatform().SetHasWindowSettings(true);
    _input = std::make_unique<WindowInput>();
    _pad = std::make_unique<GamepadInput>();
    _touch = std::make_unique<TouchInput>();
    _feel = std::make_unique<ViewFeel>();
    // OpenAL places sounds around the player; without it, SDL's device still plays them.
    if (auto audio = OpenAlAudioBackend::Open()) {
        _audioDevice = audio->DeviceName();
        engine.Service<AudioSystem>().SetBackend(std::move(audio));
    } else if (auto sdl = SdlAudioBackend::Open())
        engine.Service<AudioSystem>().SetBackend(std::move(sdl));
    engine.Service<UiSystem>().SetScreenSize(glm::vec2(_window->FramebufferSize()));
    engine.AddFrameBeginHook([this, &engine] { PollEvents(engine); });
    _last = Clock::now();
    return true;
}

void WindowDriver::Detach(Engine& engine) {
    if (!_screenshot.empty() && !_shotWritten && _succeeded && _err && _window) {
        *_err << "islands: no frame was drawn, so no screenshot was written to "
              << _screenshot.string() << "\n";
    }
    // The device thread reads the clips, which go with the content.
    if (AudioSystem* audio = engine.FindService<AudioSystem>()) audio->SetBackend(nullptr);
    _touch.reset();
    _pad.reset();
    _panel.reset();
    engine.GetPlatform().SetHasWindowSettings(false);
    _hud.reset();
    _scene.reset();
    _window.reset();
}

void WindowDriver::PollEvents(Engine& engine) {
    UiSystem& ui = engine.Service<UiSystem>();
    const glm::vec2 screen(_window->FramebufferSize());
    if (screen.x > 0 && screen.y > 0) ui.SetScreenSize(screen);
    _input->SetLookScale(_settings->SenseRatio());
    _pad->SetLookSensitivity(_settings->PadLookSensitivity());
    _pad->SetRumbleEnabled(_settings->PadRumble());
    const PadBindings& padBindings = engine.Service<PadBindings>();
    const InputBindings& keyBindings = engine.Service<InputBindings>();
    const bool menu = GamepadInput::WorksPanels(engine);
    _pad->RumbleFor(FpsCharacter::LocalPlayer());
    // The game lets go of what it held while the player is in the window's own panel.
    const auto letGo = [&] {
        _input->ReleaseAll(engine.GetInput());
        _pad->ReleaseAll(engine.GetInput(), padBindings, keyBindings);
    };
    SDL_Event event;
    float wheel = 0.0f;
    while (SDL_PollEvent(&event)) {
        // The pad's Back opens and closes the window's own settings, as F10 does.
        if (event.type == SDL_CONTROLLERBUTTONDOWN &&
            event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK && !_panel->ListeningPad()) {
            _panel->Toggle();
            if (_panel->IsOpen()) letGo();
            continue;
        }
        if (_panel->IsOpen() && HandlePanelPadEvent(event)) continue;
        if (_pad->Handle(event, engine.GetInput(), ui, padBindings, keyBindings, menu)) continue;
        if (!_panel->IsOpen() && _touch->Handle(event, engine.GetInput(), ui, screen)) {
            // The phone's side of the HUD comes alive with the first touch.
            engine.GetPlatform().SetIsMobile(true);
            engine.GetPlatform().SetLastDevice(InputDevice::Touch);
            _pad->OtherDeviceUsed();
            continue;
        }
        // SDL reports each touch as the mouse too; the fingers were read above (the
        // window's own settings panel takes them as the mouse).
        const bool touchAsMouse =
            ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
             event.button.which == SDL_TOUCH_MOUSEID) ||
            (event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID);
        if (touchAsMouse && !_panel->IsOpen()) continue;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            _pad->ReleaseAll(engine.GetInput(), padBindings, keyBindings);
            _touch->ReleaseAll(engine.GetInput());
        }
        if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
            event.type == SDL_MOUSEMOTION) {
            _pad->OtherDeviceUsed();
            engine.GetPlatform().SetLastDevice(InputDevice::KeyboardMouse);
        }
        if (event.type == SDL_KEYDOWN && !event.key.repeat &&
            event.key.keysym.scancode == SDL_SCANCODE_F10) {
            _panel->Toggle();
            if (_panel->IsOpen()) letGo();
            continue;
        }
        if (_panel->IsOpen() && HandlePanelEvent(event, wheel)) continue;
        _input->Handle(event, engine.GetInput(), ui, screen);
    }
    if (!_panel->IsOpen()) _pad->Apply(engine.GetInput(), ui, _frameTime, menu);
    if (_pad->LastUsed()) engine.GetPlatform().SetLastDevice(InputDevice::Pad);
    if (_panel->IsOpen()) _hud->SetPointer(_pointer, _buttons, wheel);
    // In the settings panel the pad moves through its widgets and A presses. Not while the
    // panel waits for a button to bind, nor until the button that was bound is let go, which
    // would press the binding's own widget again.
    const std::array<bool, 5> held = {
        _pad->Holds(PadButton::A), _pad->Holds(PadButton::DpadUp), _pad->Holds(PadButton::DpadDown),
        _pad->Holds(PadButton::DpadLeft), _pad->Holds(PadButton::DpadRight)};
    const bool anyHeld = std::find(held.begin(), held.end(), true) != held.end();
    if (_panel->ListeningPad())
        _padNavigationHeldOff = true;
    else if (!anyHeld)
        _padNavigationHeldOff = false;
    _hud->SetPadNavigation(_panel->IsOpen() && !_padNavigationHeldOff ? held
                                                                      : std::array<bool, 5>{});
    if (engine.GetPlatform().TakeSettingsRequest() && !_panel->IsOpen()) {
        _panel->SetOpen(true);
        letGo();
    }
    if (_panel->TakeWindowChange()) {
        _window->SetMode(static_cast<int>(_settings->WindowMode()), _settings->Size());
        _window->SetVsync(_settings->Vsync());
    }
    if (_input->TakeFullscreenToggle()) _window->ToggleFullscreen();
    if (_input->QuitRequested()) _quit = true;
    // The game shows the cursor whenever the pad would work its panels: a pause, a shop, the
    // prelude, a conversation, the menu.
    _window->SetMouseCaptured(
        _input->UpdateCapture(GamepadInput::WorksPanels(engine), _panel->IsOpen()));
}

bool WindowDriver::HandlePanelPadEvent(const SDL_Event& event) {
    const bool listening = _panel->ListeningPad();
    switch (event.type) {
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return true;
            if (listening)
                _panel->ListenPad(static_cast<PadButton>(event.cbutton.button));
            else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                _panel->SetOpen(false);  // back, as Escape
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // A trigger pressed while listening is the new button.
            if (listening &&
                static_cast<float>(event.caxis.value) > GamepadInput::TriggerPress * 32767.0f) {
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                    _panel->ListenPad(PadButton::LeftTrigger);
                else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                    _panel->ListenPad(PadButton::RightTrigger);
            }
            return true;
        case SDL_CONTROLLERBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYHATMOTION:
        case SDL_JOYBALLMOTION:
            // The game does not see the pad while the player is in the panel.
            return true;
        default:
            // Plugging and unplugging still reach the pad's reader.
            return false;
    }
}

bool WindowDriver::HandlePanelEvent(const SDL_Event& event, float& wheel) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.repeat) return true;
            if (_panel->Listening()) {
                if (const std::optional<Key> key = WindowInput::KeyFor(event.key.keysym.scancode))
                    _panel->Listen(*key);
            } else if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                _panel->SetOpen(false);
            }
            return true;
        case SDL_KEYUP:
            return true;
        case SDL_MOUSEMOTION:
            _pointer = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            _pointer = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            const std::size_t index = event.button.button == SDL_BUTTON_LEFT    ? 0
                                      : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                                : 2;
            // A listening panel takes a mouse button as the new key.
            if (down && _panel->Listening() && index > 0) {
                _panel->Listen(index == 1 ? Key::Mouse1 : Key::Mouse2);
                return true;
            }
            _buttons[index] = down;
            return true;
        }
        case SDL_MOUSEWHEEL:
            wheel += static_cast<float>(event.wheel.y);
            return true;
        default:
            return false;
    }
}

bool WindowDriver::NextFrame(float& frameTime) {
    if (_quit) return false;
    const Clock::time_point now = Clock::now();
    if (_fixedFrameTime > 0.0f) {
        // Fixed frames keep to real time when the display does not pace them.
        const auto due = _last + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(_fixedFrameTime));
        if (_screenshot.empty() && now < due) std::this_thread::sleep_until(due);
        _last = std::max(Clock::now(), due - std::chrono::milliseconds(250));
        frameTime = _fixedFrameTime;
    } else {
        // Without vsync nothing else holds the loop back; a busy loop only heats the machine.
        const auto earliest = _last + std::chrono::microseconds(1000000 / MaxUnsyncedRate);
        if (!_window->HasVsync() && now < earliest) std::this_thread::sleep_until(earliest);
        const Clock::time_point start = Clock::now();
        // The first frame would otherwise count the scene's loading as play.
        frameTime = _presented == 0
                        ? 1.0f / 60.0f
                        : std::max(1e-4f, std::chrono::duration<float>(start - _last).count());
        _last = start;
    }
    _frameTime = frameTime;
    return true;
}

void WindowDriver::Present(Engine& engine, bool last) {
    const glm::ivec2 size = _window->FramebufferSize();
    // Without a camera the world's panels have nowhere to be.
    glm::mat4 viewProjection(0.0f);
    const Camera* camera = Camera::Main();
    if (camera && size.y > 0) {
        // The bob and the dip move only what is drawn: the camera stays where the game put it.
        const Transform& eye = camera->GetObject().GetTransform();
        _feel->Update(eye.Position(), engine.GetTime().DeltaTime());
        const glm::vec3 offset =
            eye.Right() * _feel->Offset().x + glm::vec3(0.0f, _feel->Offset().y, 0.0f);
        const glm::mat4 view =
            SceneRenderer::ViewMatrix(*camera) * glm::translate(glm::mat4(1.0f), -offset);
        const float fov = camera->FieldOfView() + _feel->FieldOfViewKick();
        _scene->Draw(engine, size, view, fov);
        viewProjection =
            SceneRenderer::ProjectionMatrix(
                *camera, static_cast<float>(size.x) / static_cast<float>(size.y), fov) *
            view;
    } else {
        _scene->Draw(engine, size, glm::mat4(1.0f), 60.0f);
    }
    // The crosshair belongs to play, which holds the mouse.
    const bool playing = _input->Captured() && engine.GetTime().TimeScale() > 0.0f;
    _drawCalls += _scene->LastStats().drawCalls;
    _triangles += _scene->LastStats().triangles;
    UiSystem& ui = engine.Service<UiSystem>();
    _hud->SetFocus(_pad->FocusedPath().empty() ? nullptr : ui.FindButton(_pad->FocusedPath()));
    const Button* hover = _input->Captured() || _panel->IsOpen()
                              ? nullptr
                              : ui.HitTest(engine.GetInput().PointerPosition(), glm::vec2(size));
    _hud->SetHover(hover, hover && _input->LeftHeld());
    _hud->Draw(engine, size, _frameTime, viewProjection,
               playing && !_panel->IsOpen() && Camera::Main() && FpsCharacter::LocalPlayer(),
               [this, size] { _panel->Draw(glm::vec2(size)); });
    _hud->SetFocus(nullptr);
    _hud->SetHover(nullptr, false);
    if (last && !_screenshot.empty()) {
        _shotWritten = _window->SaveScreenshot(_screenshot.string());
        if (!_shotWritten) _succeeded = false;
    }
    _window->Swap();
    if (_presented++ == 0) _firstPresent = Clock::now();
    _lastPresent = Clock::now();
}

void WindowDriver::Refuse(const std::string& line) {
    // A player's own session only: a scripted run has its terminal, and a box would wait
    // for a click that never comes.
    if (_fixedFrameTime > 0.0f) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Islands", line.c_str(), nullptr);
}

void WindowDriver::Report(nlohmann::json& report) const {
    const double seconds = std::chrono::duration<double>(_lastPresent - _firstPresent).count();
    const glm::ivec2 size = _window ? _window->FramebufferSize() : glm::ivec2(0);
    report["window"] = {
        {"width", size.x},
        {"height", size.y},
        {"framesPerSecond",
         _presented > 1 && seconds > 0.0 ? static_cast<double>(_presented - 1) / seconds : 0.0},
        // The scene's share, shadows included; the interface adds a few draws of its own.
        {"drawCallsPerFrame",
         _presented > 0 ? static_cast<double>(_drawCalls) / static_cast<double>(_presented) : 0.0},
        {"audioDevice", _audioDevice},
        {"trianglesPerFrame",
         _presented > 0 ? static_cast<double>(_triangles) / static_cast<double>(_presented) : 0.0}};
}

}  // namespace islands
