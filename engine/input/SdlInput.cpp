/*
 * Turns SDL events into the key, pointer, wheel and axis state held by Input. The Input phase hook
 * drains SDL's queue; each event is offered to the event hooks and then translated, and simulated
 * key presses take the same route. Held keys, pushed axes, fingers and the mouse button are
 * remembered here, so that they can be let go when focus or a controller is lost. The installed
 * device must be registered before the key map store, which looks it up to deliver the player's
 * map.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/input/KeyMapStore.h"

#include <algorithm>
#include <cmath>

namespace gw {

SdlInput::SdlInput(Input& input) : input_(input) {
    applyKeyMap(KeyMap::defaults());
}

// The pads are closed before the subsystem they belong to is shut down, and it is shut down only
// if install managed to start it.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : gamepads_)
        SDL_GameControllerClose(pad);
    gamepads_.clear();
    if (ownsControllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

KeyMap SdlInput::keyMapOf(World& world) {
    if (auto* store = KeyMapStore::of(world)) return store->map();
    if (auto* sdl = world.service<SdlInput>()) return sdl->keyMap();
    return KeyMap::defaults();
}

SdlInput& SdlInput::install(World& world, const std::filesystem::path& dataDir) {
    auto sdl = std::make_shared<SdlInput>(world.input());
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0)
        sdl->ownsControllerSubsystem_ = true;
    else
        world.log().warning(std::string("input: no game controller support: ") + SDL_GetError());
    SdlInput& ref = *sdl;
    // Registered before KeyMapStore::install, whose apply looks for this service. In the other
    // order the map would go to the input alone, and the sticks here would stay on the defaults
    // from the constructor.
    world.setService<SdlInput>(sdl);
    // The player's keymap.json, written with the defaults when there is none; the store hands every
    // change to this device as well as to the input state.
    KeyMapStore::install(world, dataDir, true);
    world.addHook(Phase::Input, HookOrder::Devices, [&world, &ref] {
        ref.pumpEvents();
        if (ref.quitRequested()) world.requestQuit();
    });
    return ref;
}

std::string SdlInput::gamepadKey(const std::string& button) {
    return KeyMap::gamepadKey(button);
}

// The copy is kept because gamepadAxis looks up stick, inversion and dead zone in it at each
// movement; bind passes on the keys and buttons.
void SdlInput::applyKeyMap(const KeyMap& map) {
    keyMap_ = map;
    map.bind(input_);
}

int SdlInput::addEventHook(EventHook hook) {
    hooks_.emplace_back(nextHook_, std::move(hook));
    return nextHook_++;
}

void SdlInput::removeEventHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const auto& h) { return h.first == id; }),
                 hooks_.end());
}

void SdlInput::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        dispatch(e);
}

// Hooks run in the order they were added until one returns true, and later ones then miss the
// event. Releases and quit reach handleEvent even when used up: a key pressed before a hook began
// taking events would otherwise stay held.
void SdlInput::dispatch(const SDL_Event& e) {
    bool usedUp = false;
    for (std::size_t i = 0; i < hooks_.size() && !usedUp; ++i)
        usedUp = hooks_[i].second(e);
    bool release = e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP ||
                   e.type == SDL_CONTROLLERBUTTONUP || e.type == SDL_QUIT;
    if (!usedUp || release) handleEvent(e);
}

bool SdlInput::pressKey(const std::string& name, bool down) {
    // c_str() ends at the first NUL, so without this a name such as "A", NUL, "x" would press A.
    if (name.find('\0') != std::string::npos) return false;
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    e.key.keysym.mod = KMOD_NONE;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        if (SDL_Window* focused = SDL_GetKeyboardFocus()) e.key.windowID = SDL_GetWindowID(focused);
    dispatch(e);
    return true;
}

// Falls back to fallbackWindow_ when video is not running, the window id is unknown or the window
// has no area, so finger positions always have a size to scale by.
Vec2 SdlInput::windowSize(Uint32 windowId) const {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int width = 0, height = 0;
            SDL_GetWindowSize(w, &width, &height);
            if (width > 0 && height > 0) return Vec2(float(width), float(height));
        }
    return fallbackWindow_;
}

int SdlInput::pointerFor(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The smallest free id from 1 up: the mouse is pointer 0.
    int id = 1;
    // The scan restarts after each clash because fingers_ is ordered by finger, not by pointer id.
    // With pointers 1 and 3 in use, 1 clashes, 2 is free, and the new finger gets 2.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [f, p] : fingers_)
            if (p == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_[finger] = id;
    return id;
}

// Undoes what the keys, sticks and mouse button still hold, using the records handleEvent and
// gamepadAxis keep. Entries in axisSources_ read "axis|source" and are split at the first bar.
// Fingers are not touched.
void SdlInput::releaseAll() {
    for (const auto& k : heldKeys_)
        input_.setKey(k, false);
    heldKeys_.clear();
    for (const auto& key : axisSources_) {
        const auto bar = key.find('|');
        input_.setAxisSource(key.substr(0, bar), key.substr(bar + 1), 0.0f);
    }
    axisSources_.clear();
    if (mouseDown_) {
        input_.pushPointer({0, PointerPhase::Up, input_.mousePosition()});
        mouseDown_ = false;
    }
}

void SdlInput::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key counts as one press.
        if (e.key.repeat) break;
        const std::string name = Input::normaliseKey(SDL_GetKeyName(e.key.keysym.sym));
        if (name.empty()) break;
        const bool down = e.type == SDL_KEYDOWN;
        input_.setKey(name, down);
        if (down)
            heldKeys_.insert(name);
        else
            heldKeys_.erase(name);
        break;
    }
    case SDL_WINDOWEVENT:
        // Keys released while another window has focus never send their key-up: let go of everything.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // a finger, already handled as a touch
        input_.setMousePosition(Vec2(float(e.motion.x), float(e.motion.y)));
        if (mouseDown_) input_.pushPointer({0, PointerPhase::Move, input_.mousePosition()});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const Vec2 p(float(e.button.x), float(e.button.y));
        input_.setMousePosition(p);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // This also absorbs the real button-up that arrives after releaseAll has already sent one.
        if (down == mouseDown_) break; // a second down without an up (or the reverse) is dropped
        mouseDown_ = down;
        input_.pushPointer({0, down ? PointerPhase::Down : PointerPhase::Up, p});
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped wheel reports the opposite sign, so -1 becomes 1 and up stays positive.
        const float notches =
            e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
        input_.addWheel(notches);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Vec2 size = windowSize(e.tfinger.windowID);
        // SDL gives finger positions as fractions of the window: x 0.5 in a window 800 wide
        // becomes 400.
        const Vec2 p(std::clamp(e.tfinger.x, 0.0f, 1.0f) * size.x,
                     std::clamp(e.tfinger.y, 0.0f, 1.0f) * size.y);
        if (e.type == SDL_FINGERDOWN) {
            if (fingers_.count(e.tfinger.fingerId)) break;
            input_.pushPointer({pointerFor(e.tfinger.fingerId, true), PointerPhase::Down, p});
        } else {
            // Looked up without creating, and forgotten only after the Up is pushed, so a finger
            // keeps one pointer id from down to up.
            const int id = pointerFor(e.tfinger.fingerId, false);
            if (id < 0) break; // a finger that went down before we started listening
            input_.pushPointer({id, e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, p});
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; for a removed one it is the instance id,
        // the key of gamepads_.
        openGamepad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeGamepad(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // The raw range reaches -32768, which divides to slightly below -1, hence the clamp.
        gamepadAxis(e.caxis.which, static_cast<SDL_GameControllerAxis>(e.caxis.axis),
                    std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* b =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (!b) break;
        const std::string name = gamepadKey(b);
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        input_.setKey(name, down);
        if (down)
            heldKeys_.insert(name);
        else
            heldKeys_.erase(name);
        break;
    }
    default:
        break;
    }
}

// Feeds one stick or trigger value to each axis bound to it, so several axes may share a stick.
// With a dead zone of 0.2, 0.2 gives 0, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5. A
// dead zone of 1 reads 0 throughout and never reaches the division.
void SdlInput::gamepadAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, float value) {
    const char* axisName = SDL_GameControllerGetStringForAxis(axis);
    if (!axisName) return;
    // The instance id in the source keeps two pads apart on the same axis, and lets closeGamepad
    // clear just its own.
    const std::string source = "gamepad " + std::to_string(id);
    for (const auto& [name, b] : keyMap_.axes()) {
        if (b.gamepadAxis != axisName) continue;
        float v = b.invert ? -value : value;
        // Outside the dead zone the value is rescaled so it still starts from 0 and reaches 1.
        v = std::abs(v) <= b.deadZone ? 0.0f
                                      : std::copysign((std::abs(v) - b.deadZone) / (1.0f - b.deadZone), v);
        input_.setAxisSource(name, source, v);
        if (v != 0.0f)
            axisSources_.insert(name + "|" + source);
        else
            axisSources_.erase(name + "|" + source);
    }
}

void SdlInput::openGamepad(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts repeated opens of one controller, so the extra open is paired with a close and
    // the first handle stays valid.
    if (gamepads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    gamepads_[id] = pad;
}

void SdlInput::closeGamepad(SDL_JoystickID id) {
    // Whatever the pad held lets go: a stick does not stay pushed after its controller is unplugged.
    const std::string source = "gamepad " + std::to_string(id);
    for (auto it = axisSources_.begin(); it != axisSources_.end();) {
        const auto bar = it->find('|');
        if (it->substr(bar + 1) == source) {
            input_.setAxisSource(it->substr(0, bar), source, 0.0f);
            it = axisSources_.erase(it);
        } else {
            ++it;
        }
    }
    auto it = gamepads_.find(id);
    if (it == gamepads_.end()) return;
    SDL_GameControllerClose(it->second);
    gamepads_.erase(it);
    // Button names such as "gamepad a" do not say which pad holds them, so they are released here
    // only once the last pad is gone.
    if (gamepads_.empty())
        for (auto k = heldKeys_.begin(); k != heldKeys_.end();) {
            if (k->rfind("gamepad ", 0) == 0) {
                input_.setKey(*k, false);
                k = heldKeys_.erase(k);
            } else {
                ++k;
            }
        }
}

// Sends the same rumble to each open pad and returns true if at least one accepted it. Strengths
// are clamped to 0..1 and scaled to 16 bits, so 0.5 becomes 32768 after rounding; a negative
// duration counts as 0.
bool SdlInput::rumble(float lowFrequency, float highFrequency, int milliseconds) {
    const auto strength = [](float v) {
        return static_cast<Uint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
    };
    bool any = false;
    for (auto& [id, pad] : gamepads_)
        if (SDL_GameControllerRumble(pad, strength(lowFrequency), strength(highFrequency),
                                     static_cast<Uint32>(std::max(0, milliseconds))) == 0)
            any = true;
    return any;
}

} // namespace gw
