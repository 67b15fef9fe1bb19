#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace islands {

/// What the player last played with; the HUD's prompts name that device's buttons.
enum class InputDevice { KeyboardMouse, Pad, Touch };

/// Facts about the device the game runs on, and the few things the game asks of it.
/// Every fact can be set, so tests and runs choose the platform they play on.
class Platform {
public:
    Platform();

    bool IsMobile() const { return _isMobile; }
    void SetIsMobile(bool v) { _isMobile = v; }

    /// The device the player touched last (the keyboard and mouse until anything else is).
    InputDevice LastDevice() const { return _lastDevice; }
    void SetLastDevice(InputDevice device) { _lastDevice = device; }

    /// English name of the system language ("English", "Russian", ...), read from the
    /// environment's locale at start (LanguageFromEnvironment).
    const std::string& SystemLanguage() const { return _systemLanguage; }
    void SetSystemLanguage(std::string language) { _systemLanguage = std::move(language); }

    /// Asks the desktop to open a web address. Only http and https addresses are passed on;
    /// every request is remembered for tests and reports.
    void OpenUrl(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    void SetUrlOpener(void (*opener)(const std::string&)) { _urlOpener = opener; }

    /// The player asked to leave the game (the menu's Quit): the run ends after this frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    /// The player asked for the settings of the window the game plays in (the pause panel's
    /// Settings); the window opens its panel and takes the request. Nothing else has them.
    void RequestSettings() { _settingsRequested = true; }
    bool TakeSettingsRequest() { return std::exchange(_settingsRequested, false); }
    /// Whether a window with its own settings panel takes those requests (none headless).
    bool HasWindowSettings() const { return _hasWindowSettings; }
    void SetHasWindowSettings(bool v) { _hasWindowSettings = v; }

    bool CursorLocked() const { return _cursorLocked; }
    void SetCursorLocked(bool v) { _cursorLocked = v; }
    bool CursorVisible() const { return _cursorVisible; }
    void SetCursorVisible(bool v) { _cursorVisible = v; }

    /// Maps a POSIX locale ("ru_RU.UTF-8") to the language's English name; unknown ones and
    /// "C" give "English".
    static std::string LanguageFromLocale(const std::string& locale);
    using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;
    /// The system language from the locale variables LC_ALL, LC_MESSAGES, LANG and LANGUAGE,
    /// read through `env`.
    static std::string LanguageFromEnvironment(const EnvironmentLookup& env);

private:
    bool _isMobile = false;
    InputDevice _lastDevice = InputDevice::KeyboardMouse;
    std::string _systemLanguage;
    std::vector<std::string> _openedUrls;
    void (*_urlOpener)(const std::string&) = nullptr;
    bool _cursorLocked = false;
    bool _cursorVisible = true;
    bool _quitRequested = false;
    bool _settingsRequested = false;
    bool _hasWindowSettings = false;
};

}  // namespace islands
