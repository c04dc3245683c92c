#pragma once
// The input state components read: keys by name, the named axes and pointer events. Devices (SDL
// keyboard, mouse, touch, gamepad) and automation scripts both feed it, so a bot presses exactly
// what a person presses.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace gw {

enum class PointerPhase { Down, Move, Up };

/// What the player last used: texts say "CLICK", "TAP", "PRESS RETURN" or "PRESS A" after it.
enum class InputDevice { Mouse, Touch, Keyboard, Gamepad };

/// How an axis's keys move it. With a sensitivity, the value runs towards the pressed direction at
/// that many units a second and back to centre at `gravity` a second once the keys are let go (0:
/// at once); with `snap`, pressing the other way jumps to centre first. A sensitivity of 0 leaves
/// the axis on the keys' -1, 0 or 1 at once. Sticks, scripts' values and the bot are never ramped.
struct AxisRamp {
    float sensitivity = 0.0f;
    float gravity = 0.0f;
    bool snap = false;
};

struct PointerEvent {
    int pointerId = 0; // 0 is the mouse; touches use their own ids
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{0.0f}; // window pixels, origin top-left
};

class Input {
public:
    /// Key names are lower case SDL names: "w", "up", "space", "left shift", "f1".
    static std::string normaliseKey(std::string_view name);

    /// A key let go before the frame it went down in has ended is let go only when the next frame
    /// ends, so a tap quicker than a frame (or a script's down and up at one time) is still seen as
    /// a press by everything that reads held keys once a frame or once a fixed step, of which a
    /// frame may have none. Devices and scripts set keys in the frame's input phase, before the UI
    /// and the components read them (HookOrder).
    void setKey(std::string_view name, bool down);
    bool getKey(std::string_view name) const;
    /// True only in the frame the key went down (or up).
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;
    /// The keys (normalised names, pad buttons as "gamepad <button>") that went down in this frame,
    /// in name order: what a screen that asks for "the next key" reads.
    std::vector<std::string> keysPressed() const;

    /// "Horizontal" and "Vertical" from arrows and WASD, plus every named source (gamepad stick, an
    /// automation script), clamped to [-1, 1].
    float axis(std::string_view name) const;
    /// A named contribution to an axis ("gamepad", "script"); 0 removes it.
    void setAxisSource(std::string_view axisName, std::string_view source, float value);

    /// Keys that push a named axis towards -1 and +1 (names as for setKey). "Horizontal" and
    /// "Vertical" start on the arrows and WASD; the player's key map replaces them.
    void setAxisKeys(std::string_view axisName, std::vector<std::string> negative,
                     std::vector<std::string> positive);
    /// How the keys of a named axis move it (its keys and its present value stay).
    void setAxisRamp(std::string_view axisName, AxisRamp ramp);
    /// Moves the ramped axes' key values on by `seconds` of game time. The world calls it once a
    /// frame, after the devices and scripts have set the frame's keys.
    void advanceAxes(float seconds);
    /// Axes the mouse wheel steps (the camera's "Zoom"): a notch is a step, read by axisSteps.
    void setAxisWheel(std::string_view axisName, bool wheel);
    /// Wheel notches turned this frame (up or away from the player positive).
    void addWheel(float notches) { wheel_ += notches; }
    float wheel() const { return wheel_; }
    /// The steps an axis took this frame beside its held value: the wheel's notches for the axes it
    /// steps, else 0.
    float axisSteps(std::string_view name) const;
    /// A named button ("Brake") is held while any of its keys is held.
    void setButtonKeys(std::string_view button, std::vector<std::string> keys);
    bool getButton(std::string_view button) const;
    bool getButtonDown(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;

    void pushPointer(PointerEvent e);
    /// The primary pointer (the mouse, or the first finger down while no other is) went down or up
    /// in this frame, whatever the pointer landed on.
    bool primaryPointerDown() const { return primaryDown_; }
    bool primaryPointerUp() const { return primaryUp_; }
    /// Hands the pointer events of this frame to their consumer (the UI) and clears the queue.
    std::vector<PointerEvent> takePointerEvents();
    Vec2 mousePosition() const { return mouse_; }
    void setMousePosition(Vec2 p) { mouse_ = p; }

    /// The device of the last key press, pointer press (the mouse is pointer 0, a finger any other
    /// id above it; the engine's own pointers, below 0, stand for keys and count for nothing) or
    /// pushed gamepad stick. A desktop starts with the mouse.
    InputDevice lastDevice() const { return lastDevice_; }
    /// Pointer ids the player bot presses with: its presses are not the player's.
    static constexpr int kFirstBotPointer = 40;
    static constexpr int kLastBotPointer = 49;
    static bool isBotPointer(int id) { return id >= kFirstBotPointer && id <= kLastBotPointer; }
    /// How many times the player has acted so far: a key or pad button going down, a press of the
    /// mouse or a finger (not the bot's, nor the engine's own below 0, which stand for keys) or a
    /// stick pushed past half way from any source but the bot's. Compare two readings to learn
    /// whether the player did anything between them.
    std::uint64_t playerActions() const { return playerActions_; }

    /// Key names a gamepad's buttons are held under start with this.
    static constexpr std::string_view kGamepadKeyPrefix = "gamepad ";

    /// Called at the start of every frame: clears the went-down/went-up sets of the previous one.
    void beginFrame();

private:
    struct AxisKeys {
        std::vector<std::string> negative, positive;
        AxisRamp ramp{};
        float value = 0.0f; // where the keys have moved a ramped axis to
    };
    float keysTarget(const AxisKeys& keys) const;
    static std::unordered_map<std::string, AxisKeys> defaultAxisKeys();
    bool anyHeld(const std::vector<std::string>& keys) const;

    std::unordered_map<std::string, AxisKeys> axisKeys_ = defaultAxisKeys();
    std::unordered_map<std::string, std::vector<std::string>> buttonKeys_;
    std::unordered_set<std::string> held_;
    std::unordered_set<std::string> down_;
    std::unordered_set<std::string> up_;
    std::unordered_map<std::string, int> lateRelease_; // let go in the frame they went down: frames to wait
    std::unordered_map<std::string, std::unordered_map<std::string, float>> axisSources_;
    std::vector<PointerEvent> pointerQueue_;
    std::unordered_set<std::string> wheelAxes_;
    float wheel_ = 0.0f;
    Vec2 mouse_{0.0f};
    std::unordered_set<int> touchesHeld_;
    int primaryTouch_ = -1;
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    InputDevice lastDevice_ = InputDevice::Mouse;
    std::uint64_t playerActions_ = 0;
};

} // namespace gw
