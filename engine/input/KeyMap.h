#pragma once
// Which keys and gamepad controls feed each named axis and action. Stored as keymap.json in the data
// directory so a player can edit it; a bad entry is reported (file, JSON pointer, what was expected)
// and that entry keeps its default, so a typo never leaves the game without controls.
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace gw {

struct AxisBinding {
    std::vector<std::string> negative; ///< key names (as SDL names them: "Left", "A", "Space")
    std::vector<std::string> positive;
    std::string gamepadAxis; ///< "leftx", "lefty", "rightx", ... or empty
    bool invert = false;     ///< flips the stick (SDL's stick y grows downwards)
    float deadZone = 0.2f;   ///< stick values nearer 0 than this read 0
    /// Gamepad buttons that push the axis like its keys ("leftstick", "rightstick", ...).
    std::vector<std::string> gamepadNegative{};
    std::vector<std::string> gamepadPositive{};
    bool mouseWheel = false; ///< each wheel notch steps the axis (up positive)
    /// How the keys (and the pad buttons above) move the axis: units a second towards the pressed
    /// direction (0: at once, as a switch), units a second back to centre when let go (0: at
    /// once), and whether the other direction jumps to centre first. The stick is never ramped.
    float sensitivity = 0.0f;
    float gravity = 0.0f;
    bool snap = false;
};

struct ActionBinding {
    std::vector<std::string> keys;
    std::vector<std::string> gamepadButtons; ///< "a", "b", "start", ...
};

/// One thing a player binds: an action, or one direction of an axis (its negative or positive keys
/// and the pad buttons that push it that way).
struct KeyMapEntry {
    std::string name;
    bool axis = false;
    bool positive = true; ///< for an axis: which direction
    bool operator==(const KeyMapEntry&) const = default;
};

struct KeyMapLoadResult;
class Input;

class KeyMap {
public:
    static constexpr const char* kFileName = "keymap.json";

    /// The built-in map: arrows and WASD for "Horizontal" and "Vertical", the left stick, and a few
    /// actions.
    static KeyMap defaults();

    /// Reads `file`. A missing file is created with the defaults; unreadable JSON keeps the defaults
    /// and leaves the file alone for the player to fix; a bad entry keeps that entry's default.
    static KeyMapLoadResult load(const std::filesystem::path& file);
    /// Reads a map from JSON over the defaults; problems go to `errors` naming `source`.
    static KeyMap fromJson(const nlohmann::json& data, const std::string& source,
                           std::vector<std::string>& errors);
    nlohmann::json toJson() const;
    /// Writes atomically (temporary file, then rename). Returns false and sets `error` on failure.
    bool save(const std::filesystem::path& file, std::string* error = nullptr) const;

    const std::map<std::string, AxisBinding>& axes() const { return axes_; }
    const std::map<std::string, ActionBinding>& actions() const { return actions_; }
    const AxisBinding* axis(const std::string& name) const;
    const ActionBinding* action(const std::string& name) const;
    void setAxis(const std::string& name, AxisBinding binding) { axes_[name] = std::move(binding); }
    void setAction(const std::string& name, ActionBinding binding) { actions_[name] = std::move(binding); }

    // The keys and pad buttons of one entry (empty for an entry the map does not hold).
    std::vector<std::string> keysOf(const KeyMapEntry& entry) const;
    std::vector<std::string> padButtonsOf(const KeyMapEntry& entry) const;
    /// The stick or trigger of an axis entry ("leftx"), or empty.
    std::string padAxisOf(const KeyMapEntry& entry) const;
    /// Replace an entry's keys or pad buttons (an entry the map does not hold is added).
    void setKeys(const KeyMapEntry& entry, std::vector<std::string> keys);
    void setPadButtons(const KeyMapEntry& entry, std::vector<std::string> buttons);
    /// Gives the entry back its default keys and pad buttons (nothing, for an entry the defaults
    /// lack); the axis's other direction, stick and dead zone stay as they are.
    void resetEntry(const KeyMapEntry& entry);
    bool operator==(const KeyMap& other) const;

    /// Hands the keys of every axis and action to `input` (gamepad buttons as "gamepad <button>"),
    /// so that Input::getButton("Submit") and Input::axis("Horizontal") follow this map.
    void bind(Input& input) const;
    /// Key name a gamepad button is held under in Input ("gamepad a").
    static std::string gamepadKey(const std::string& button);

    // What a panel writes beside a control, so it always says the keys this map really has.
    /// "D / Right  pad Right": an action's first two keys and its first pad button.
    std::string describeAction(const std::string& name) const;
    /// "Q / E  left stick ←→": an axis's first negative and positive keys, then its pad axis.
    std::string describeAxis(const std::string& name) const;
    /// "pad A", "LB": a pad button as a player reads it.
    static std::string padButtonName(const std::string& button);
    /// "left stick ↑↓", "right trigger": a pad axis as a player reads it.
    static std::string padAxisName(const std::string& axis);

    /// The canonical spelling of a key name ("left" -> "Left"), or empty when SDL knows no such key.
    static std::string canonicalKey(const std::string& name);
    /// True for a name Input holds keys under: a key SDL knows, or "gamepad <button>".
    static bool isKeyName(const std::string& name);

private:
    std::map<std::string, AxisBinding> axes_;
    std::map<std::string, ActionBinding> actions_;
};

struct KeyMapLoadResult {
    KeyMap map;
    /// One line per problem: "<file>: <pointer>: <expected>". Empty when the file was good.
    std::vector<std::string> errors;
    /// True when the file did not exist and the defaults were written there.
    bool created = false;
};

} // namespace gw
