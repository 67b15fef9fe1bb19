/*
 * Opens and owns an SDL window with its OpenGL context. Open is the way to make one: it starts
 * SDL's video system, sets the context attributes, then creates the window, the context and the
 * vsync setting in that order, as each step needs the one before. The other drawing calls expect
 * that context to be current on the calling thread. A frame goes into the back buffer, may be
 * saved by SaveScreenshot, and is then shown by Swap.
 */
#include "platform/window/DesktopWindow.h"

#include "platform/base/Log.h"

#include <GL/gl.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace islands {

bool DesktopWindow::DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return v && *v;
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return set("DISPLAY") || set("WAYLAND_DISPLAY") ||
           (driver && std::strcmp(driver, "offscreen") == 0);
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, glm::ivec2 size,
                                                   std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would have no effect on this one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    window->_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        error = std::string("cannot get OpenGL 3.3: ") + SDL_GetError();
        // Dropping the half-built object runs the destructor, which closes the window and leaves
        // the video system.
        return nullptr;
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // current.
    window->_vsyncAvailable = window->SetVsync(true);
    if (!window->_vsyncAvailable)
        Log::Info("Window: no vsync here; frames are paced by the clock.");
    return window;
}

DesktopWindow::~DesktopWindow() {
    // The context goes before the window it draws to.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 DesktopWindow::FramebufferSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

void DesktopWindow::ToggleFullscreen() {
    _fullscreen = !_fullscreen;
    SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopWindow::SetMode(int mode, glm::ivec2 size) {
    _fullscreen = mode != 0;
    const Uint32 flags = mode == 1   ? SDL_WINDOW_FULLSCREEN_DESKTOP
                         : mode == 2 ? SDL_WINDOW_FULLSCREEN
                                     : 0;
    // A window leaves full screen first and is then sized; the full-screen modes are sized first,
    // so that mode 2 switches with the new size in place.
    if (mode == 0) SDL_SetWindowFullscreen(_window, 0);
    SDL_SetWindowSize(_window, size.x, size.y);
    if (mode != 0) SDL_SetWindowFullscreen(_window, flags);
}

bool DesktopWindow::SetVsync(bool on) {
    _vsync = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
    return _vsync == on;
}

void DesktopWindow::SetMouseCaptured(bool captured) {
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) == captured) return;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void DesktopWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

bool DesktopWindow::SaveScreenshot(const std::string& path) const {
    const glm::ivec2 size = FramebufferSize();
    // A window without a drawable area has no pixels to read.
    if (size.x <= 0 || size.y <= 0) return false;
    const auto stride = static_cast<std::size_t>(size.x) * 3;
    std::vector<unsigned char> pixels(stride * static_cast<std::size_t>(size.y));
    // The default alignment of 4 would pad rows: a width of 5 takes 15 bytes a row here but would
    // be written as 16, past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Must run before Swap, after which the back buffer's content is undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; PNG rows at the top.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * stride],
                    &pixels[static_cast<std::size_t>(size.y - 1 - y) * stride], stride);
    if (!stbi_write_png(path.c_str(), size.x, size.y, 3, flipped.data(),
                        static_cast<int>(stride))) {
        Log::Error("Window: cannot write the screenshot to {}", path);
        return false;
    }
    return true;
}

}  // namespace islands
