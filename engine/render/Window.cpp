/*
 * Brings up SDL video, a window and its OpenGL context as one unit, and takes them down in
 * reverse. The order in open() is fixed: subsystem, driver check, context attributes, window,
 * context, then the calls that need a current context. A failed step undoes the earlier ones and
 * returns null. The other methods pass the stored handles to SDL, apart from the renderer query,
 * which reads whichever context is current.
 */
#include "engine/render/Window.h"

#include "engine/render/GlApi.h"

namespace gw {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // SDL counts these starts, so each successful one needs exactly one SDL_QuitSubSystem, here on
    // failure or later in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
    // Without a display SDL falls back to drivers that draw nowhere; a player would see nothing and
    // the game would pretend all is well. Only a driver asked for by name is accepted.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The variable may hold a comma-separated list, hence the substring search: "x11,offscreen"
    // accepts the offscreen driver.
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strstr(asked, driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error)
            *error = "no display found (DISPLAY and WAYLAND_DISPLAY lead nowhere; SDL offered only its '" +
                     std::string(driver) + "' driver)";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2: OpenGL ES 3.0 (the shaders are given in their ES form, see ShaderDialect).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        // With window_ still null the destructor skips its own quit, so the count is given back
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("cannot create the window");
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        // Copied before the cleanup, whose SDL calls may replace the error text.
        std::string message = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        // Keeps the destructor from destroying the window and quitting the subsystem a second
        // time.
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = message;
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
#ifndef __EMSCRIPTEN__
    // The version is major times ten plus minor, so 3.3 reads as 33; the query needs the context
    // made current above.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version());
        return nullptr; // the destructor releases the context and window
    }
#endif
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::setFullscreen(bool on) {
    // The flag changes only when SDL succeeds, so toggleFullscreen() starts from the mode last
    // reached.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

std::string Window::glRendererName() const {
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, which std::string must not be built from.
    return s ? s : "";
}

} // namespace gw
