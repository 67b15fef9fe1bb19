#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace islands {

/// A resizable SDL window with an OpenGL 3.3 core context and vsync, for the desktop game.
class DesktopWindow {
public:
    /// Whether a window can open here: DISPLAY or WAYLAND_DISPLAY is set, or SDL is told to
    /// draw offscreen.
    static bool DisplayAvailable();

    /// Opens the window, or returns null with the reason in `error`.
    static std::unique_ptr<DesktopWindow> Open(const std::string& title, glm::ivec2 size,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// The drawable size in pixels.
    glm::ivec2 FramebufferSize() const;
    void ToggleFullscreen();
    /// The window's mode: 0 a window, 1 the desktop's size without borders, 2 full screen at
    /// the window's size; and its size in a window.
    void SetMode(int mode, glm::ivec2 size);
    /// Swaps wait for the display's refresh, or not; false when the driver will not.
    bool SetVsync(bool on);
    /// Captures the mouse (relative motion, hidden cursor) or frees it.
    void SetMouseCaptured(bool captured);
    void Swap();
    /// Whether swaps wait for the display's refresh.
    bool HasVsync() const { return _vsync; }
    /// Whether the driver waits for the refresh at all (it did when the window opened).
    bool VsyncAvailable() const { return _vsyncAvailable; }
    /// Writes what was drawn into the back buffer to a PNG file; false (and logged) on failure.
    bool SaveScreenshot(const std::string& path) const;

private:
    DesktopWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _fullscreen = false;
    bool _vsync = false;
    bool _vsyncAvailable = false;
};

}  // namespace islands
