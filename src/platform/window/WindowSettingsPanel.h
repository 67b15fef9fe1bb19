#pragma once

#include "platform/input/Key.h"
#include "platform/input/PadButton.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace islands {

class WindowSettings;

/// The settings a desktop player expects, as a window over the game in the look of the game's
/// own panels and in the player's language (UiSystem::GetText): the sound and voice volumes,
/// look sensitivity, the window's size, mode and vsync, and the keys of the player's actions,
/// walking included, as a player names them (click one, then press the new key), the pad's
/// look sensitivity, rumble and buttons (click one, then press the new button). It draws
/// itself between ImGui's NewFrame and Render; F10, the pad's Back and the pause panel's
/// Settings open it.
class WindowSettingsPanel {
public:
    /// The window sizes offered, smallest first.
    static const std::vector<glm::ivec2>& Sizes();

    explicit WindowSettingsPanel(WindowSettings& settings) : _settings(&settings) {}

    bool IsOpen() const { return _open; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!_open); }

    /// The panel's widgets, centred on a screen of that size in pixels; nothing when closed.
    void Draw(glm::vec2 screenSize);

    /// Waiting for the key to bind an action to.
    bool Listening() const { return !_listening.empty(); }
    /// The key pressed while listening; Escape gives up.
    void Listen(Key key);
    /// Waiting for the pad button to bind a pad action to.
    bool ListeningPad() const { return !_listeningPad.empty(); }
    /// The pad button pressed while listening; Back gives up.
    void ListenPad(PadButton button);

    /// The window's size, mode or vsync changed since the last call.
    bool TakeWindowChange();
    /// Whether the display's driver can wait for the refresh; without it vsync shows off and
    /// cannot be chosen, whatever is stored.
    void SetVsyncAvailable(bool available) { _vsyncAvailable = available; }
    /// What the vsync box shows.
    bool VsyncShown() const;

private:
    WindowSettings* _settings;
    bool _open = false;
    bool _windowChanged = false;
    bool _vsyncAvailable = true;
    std::string _listening;     // the action waiting for its key
    std::string _listeningPad;  // the action waiting for its pad button
};

}  // namespace islands
