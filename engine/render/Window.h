#pragma once
// The desktop window with its OpenGL 3.3 core context. Only window mode creates one; headless runs never do.
#include <SDL.h>
#include <memory>
#include <string>

namespace gw {

struct WindowOptions {
    std::string title = "Groundwork";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool hidden = false; // for tests and benchmarks that need a context but no visible window
    bool vsync = true;
};

class Window {
public:
    // Returns nullptr and fills error when no display or no 3.3 core context is available.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_GLContext glContext() const { return context_; }
    // Size of the drawable in pixels (differs from the window size on high-density screens).
    int pixelWidth() const;
    int pixelHeight() const;

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    void makeCurrent();
    void swap();
    std::string glRendererName() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
};

} // namespace gw
