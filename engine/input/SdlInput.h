#pragma once
// The SDL side of input: keyboard, mouse, touch and game controllers feed the world's Input state,
// following the player's key map. It owns the one SDL event loop of the program; other modules (the
// window, the inspector) watch the events through hooks, which see every event first.
#include "engine/core/Math.h"
#include "engine/input/KeyMap.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gw {

class Input;
class World;

class SdlInput {
public:
    explicit SdlInput(Input& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Opens the game-controller subsystem, loads `dataDir`/keymap.json (problems go to the log), registers
    /// the service and pumps SDL events at the start of every frame. Quit events request the world's quit.
    static SdlInput& install(World& world, const std::filesystem::path& dataDir);

    void applyKeyMap(const KeyMap& map);
    const KeyMap& keyMap() const { return keyMap_; }
    /// The player's key map, or the defaults where there is none (headless: no window, no keys).
    static KeyMap keyMapOf(World& world);

    /// Returns true to use the event up (the inspector taking a click): later hooks and the game do
    /// not see it. Releases always reach the input state, so nothing is left held.
    using EventHook = std::function<bool(const SDL_Event&)>;
    /// Hooks run in the order added, before the event reaches the input state. Returns an id.
    int addEventHook(EventHook hook);
    void removeEventHook(int id);

    /// Drains SDL's queue: every event goes to the hooks, then to handleEvent.
    void pumpEvents();
    /// One event as if SDL's queue held it: the hooks, then (unless one used it up) handleEvent.
    void dispatch(const SDL_Event& e);
    /// A key named as Input names it ("f12", "left shift") goes down or up as if this keyboard had
    /// pressed it, so the window's own keys (F12's screenshot, F11, F1) see it as they see a real
    /// one. False for a name no key of the keyboard has (a pad button's "gamepad a").
    bool pressKey(const std::string& name, bool down);
    /// Turns one SDL event into input state (public so tests can feed made-up events).
    void handleEvent(const SDL_Event& e);
    bool quitRequested() const { return quit_; }

    /// Rumbles every open controller (strengths 0..1). False when none could rumble.
    bool rumble(float lowFrequency, float highFrequency, int milliseconds);
    int gamepadCount() const { return static_cast<int>(gamepads_.size()); }

    /// Window size used to place touches when the event's window cannot be asked (no video, tests).
    void setFallbackWindowSize(Vec2 size) { fallbackWindow_ = size; }

    /// Key name a gamepad button is held under in Input ("gamepad a").
    static std::string gamepadKey(const std::string& button);

private:
    void openGamepad(int deviceIndex);
    void closeGamepad(SDL_JoystickID id);
    void gamepadAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, float value);
    void releaseAll();
    Vec2 windowSize(Uint32 windowId) const;
    int pointerFor(SDL_FingerID finger, bool create);

    Input& input_;
    KeyMap keyMap_;
    std::vector<std::pair<int, EventHook>> hooks_;
    int nextHook_ = 1;
    std::map<SDL_JoystickID, SDL_GameController*> gamepads_;
    std::set<std::string> heldKeys_; // what this device pressed, so focus loss can release it
    std::map<SDL_FingerID, int> fingers_;
    std::set<std::string> axisSources_; // "<axis>|<source>" pairs currently non-zero
    Vec2 fallbackWindow_{1280.0f, 720.0f};
    bool mouseDown_ = false;
    bool quit_ = false;
    bool ownsControllerSubsystem_ = false;
};

} // namespace gw
