/*
 * Holds which keys, pad buttons and stick axes drive the game's named axes and actions, and moves
 * them between JSON, the Input object and text for the player. The built-in defaults are the base:
 * a file is read as changes on top of them, each axis or action taken whole or not at all, with
 * problems collected as messages instead of thrown. Binding then hands the key lists to Input,
 * with pad buttons turned into prefixed key names so that both kinds share one list. Axes and
 * actions live in separate maps, and an entry for one side of an axis or for one action addresses
 * the lists to show or change.
 */
#include "engine/input/KeyMap.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DataFile.h"
#include "engine/core/Input.h"
#include "engine/core/JsonPointer.h"

#include <SDL.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

namespace gw {
namespace {

using nlohmann::json;

// Checks pieces of the JSON and converts them. Each reading method returns false after reporting a
// problem and writes its out parameter only on success, so a caller can pass in the current
// binding and still have it intact after a bad value. The error list is held by reference and must
// outlive the reader.
class Reader {
public:
    Reader(std::string source, std::vector<std::string>& errors)
        : source_(std::move(source)), errors_(errors) {}
    // A message reads like "keys.json: /axes/Zoom/snap: expected true or false".
    void error(const std::string& pointer, const std::string& expected) {
        errors_.push_back(source_ + ": " + pointer + ": " + expected);
    }

    // Stops at the first bad name, and the list is then refused as a whole. An empty array is
    // valid and leaves that side with no keys. Names are stored in SDL's own spelling, so "left"
    // in the file becomes "Left".
    bool keys(const json& v, const std::string& pointer, std::vector<std::string>& out) {
        if (!v.is_array()) {
            error(pointer, "expected an array of key names such as [\"Left\", \"A\"]");
            return false;
        }
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string p = pointer + "/" + std::to_string(i);
            // A value that is not a string becomes the empty name here, so it takes the same error
            // path as a name SDL does not know.
            const std::string name = v[i].is_string() ? KeyMap::canonicalKey(v[i].get<std::string>()) : "";
            if (name.empty()) {
                error(
                    p,
                    "expected a key name SDL knows (such as \"Left\", \"A\", \"Space\", \"Escape\", \"F1\")" +
                        (v[i].is_string() ? ", not \"" + v[i].get<std::string>() + "\"" : std::string()));
                return false;
            }
            keys.push_back(name);
        }
        out = std::move(keys);
        return true;
    }

    // Works like keys(), but a button name is kept as the file spells it; SDL is only asked
    // whether it knows the name.
    bool buttons(const json& v, const std::string& pointer, std::vector<std::string>& out) {
        if (!v.is_array()) {
            error(pointer, "expected an array of gamepad button names such as [\"a\", \"start\"]");
            return false;
        }
        std::vector<std::string> names;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string() || SDL_GameControllerGetButtonFromString(v[i].get<std::string>().c_str()) ==
                                         SDL_CONTROLLER_BUTTON_INVALID) {
                error(pointer + "/" + std::to_string(i),
                      "expected a gamepad button (a, b, x, y, back, guide, start, leftstick, rightstick, "
                      "leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)");
                return false;
            }
            names.push_back(v[i].get<std::string>());
        }
        out = std::move(names);
        return true;
    }

    // Only the JSON literals count: 1 or "true" in quotes is refused.
    bool flag(const json& v, const std::string& pointer, bool& out) {
        if (!v.is_boolean()) {
            error(pointer, "expected true or false");
            return false;
        }
        out = v.get<bool>();
        return true;
    }

    // Reads an axis object as changes to the binding passed in. A member that is absent keeps its
    // current value, while a list that is present replaces the old one and is not merged with it.
    bool axis(const json& v, const std::string& pointer, AxisBinding& out) {
        if (!v.is_object()) {
            error(pointer,
                  "expected an axis object {\"negative\": [...], \"positive\": [...], \"gamepadAxis\": ...}");
            return false;
        }
        // All edits go to this copy, because a later member may still turn out to be wrong after
        // earlier ones were accepted.
        AxisBinding b = out;
        bool ok = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // The key is escaped because a "/" inside it would otherwise read as another step of
            // the pointer.
            const std::string p = pointer + "/" + escapePointerToken(it.key());
            const json& f = it.value();
            // The &= keeps the loop going after a failure, so one pass reports the problems of all
            // members and not just the first.
            if (it.key() == "negative")
                ok &= keys(f, p, b.negative);
            else if (it.key() == "positive")
                ok &= keys(f, p, b.positive);
            else if (it.key() == "gamepadAxis") {
                // The empty string needs its own test: it means no stick axis, and SDL would
                // report it as an invalid name.
                if (f.is_string() && (f.get<std::string>().empty() ||
                                      SDL_GameControllerGetAxisFromString(f.get<std::string>().c_str()) !=
                                          SDL_CONTROLLER_AXIS_INVALID))
                    b.gamepadAxis = f.get<std::string>();
                else {
                    error(p, "expected a gamepad axis (leftx, lefty, rightx, righty, lefttrigger, "
                             "righttrigger) or \"\"");
                    ok = false;
                }
            } else if (it.key() == "invert") {
                ok &= flag(f, p, b.invert);
            } else if (it.key() == "gamepadNegative") {
                ok &= buttons(f, p, b.gamepadNegative);
            } else if (it.key() == "gamepadPositive") {
                ok &= buttons(f, p, b.gamepadPositive);
            } else if (it.key() == "mouseWheel") {
                ok &= flag(f, p, b.mouseWheel);
            } else if (it.key() == "sensitivity" || it.key() == "gravity") {
                // The finite test turns away a number that became infinite on its way to float,
                // such as 1e300.
                if (f.is_number() && std::isfinite(f.get<float>()) && f.get<float>() >= 0.0f)
                    (it.key() == "sensitivity" ? b.sensitivity : b.gravity) = f.get<float>();
                else {
                    error(p, "expected a number of units a second, 0 or more (0: at once)");
                    ok = false;
                }
            } else if (it.key() == "snap") {
                ok &= flag(f, p, b.snap);
            } else if (it.key() == "deadZone") {
                // The range is tested after conversion to float, so 0.999999999 rounds to 1 and is
                // refused.
                if (f.is_number() && f.get<float>() >= 0.0f && f.get<float>() < 1.0f)
                    b.deadZone = f.get<float>();
                else {
                    error(p, "expected a number from 0 up to (not including) 1");
                    ok = false;
                }
            } else {
                // An unknown member spoils the whole object. With "gravty" misspelt, a correct
                // "snap" beside it is dropped too and the axis stays as it was.
                error(p, "unknown key \"" + it.key() +
                             "\" (expected \"negative\", \"positive\", \"gamepadAxis\", \"invert\", "
                             "\"deadZone\", \"gamepadNegative\", \"gamepadPositive\", \"mouseWheel\", "
                             "\"sensitivity\", \"gravity\" or \"snap\")");
                ok = false;
            }
        }
        if (ok) out = std::move(b);
        return ok;
    }

    // Follows the same rules as axis(): absent members keep their value, every member is checked,
    // and the binding changes only if all of them are valid.
    bool action(const json& v, const std::string& pointer, ActionBinding& out) {
        if (!v.is_object()) {
            error(pointer, "expected an action object {\"keys\": [...], \"gamepadButtons\": [...]}");
            return false;
        }
        ActionBinding b = out;
        bool ok = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string p = pointer + "/" + escapePointerToken(it.key());
            if (it.key() == "keys")
                ok &= keys(it.value(), p, b.keys);
            else if (it.key() == "gamepadButtons")
                ok &= buttons(it.value(), p, b.gamepadButtons);
            else {
                error(p, "unknown key \"" + it.key() + "\" (expected \"keys\" or \"gamepadButtons\")");
                ok = false;
            }
        }
        if (ok) out = std::move(b);
        return ok;
    }

private:
    std::string source_;
    std::vector<std::string>& errors_;
};

// Joins the names with commas in the map's own order, for use in error messages; an empty map
// gives an empty string.
template <typename Map> std::string namesOf(const Map& map) {
    std::string names;
    for (const auto& [name, binding] : map)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

} // namespace

// Goes from name to key code and back, so different spellings of one key end up as the same text:
// "a" gives "A". Returns an empty string for an empty or unknown name, which callers use as the
// test for validity.
std::string KeyMap::canonicalKey(const std::string& name) {
    if (name.empty()) return {};
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) return {};
    return SDL_GetKeyName(code);
}

// Accepts both kinds of name that bind() hands to Input: a keyboard key, or the gamepad prefix
// followed by an SDL button name.
bool KeyMap::isKeyName(const std::string& name) {
    // SDL reads up to the first NUL: "a\0junk" must not pass for "a".
    if (name.find('\0') != std::string::npos) return false;
    const std::string pad = gamepadKey("");
    // The name must be longer than the prefix; the bare prefix falls through to the keyboard test.
    // The comparison works only while the prefix constant is itself in the form normaliseKey
    // returns.
    if (name.size() > pad.size() && Input::normaliseKey(name.substr(0, pad.size())) == pad)
        return SDL_GameControllerGetButtonFromString(name.substr(pad.size()).c_str()) !=
               SDL_CONTROLLER_BUTTON_INVALID;
    return !canonicalKey(name).empty();
}

// Matches the exact SDL name. Buttons without an entry in the table are shown under that name, so
// "leftstick" gives "pad leftstick".
std::string KeyMap::padButtonName(const std::string& button) {
    static const std::pair<const char*, const char*> names[] = {
        {"dpleft", "pad Left"}, {"dpright", "pad Right"}, {"dpup", "pad Up"}, {"dpdown", "pad Down"},
        {"leftshoulder", "LB"}, {"rightshoulder", "RB"},  {"a", "pad A"},     {"b", "pad B"},
        {"x", "pad X"},         {"y", "pad Y"},           {"start", "Start"}, {"back", "Back"},
    };
    for (const auto& [sdl, shown] : names)
        if (button == sdl) return shown;
    return "pad " + button;
}

// An empty axis name would come out as "pad ", so describeAxis tests for it before calling.
std::string KeyMap::padAxisName(const std::string& axis) {
    static const std::pair<const char*, const char*> names[] = {
        {"leftx", "left stick \u2190\u2192"},   {"lefty", "left stick \u2191\u2193"},
        {"rightx", "right stick \u2190\u2192"}, {"righty", "right stick \u2191\u2193"},
        {"lefttrigger", "left trigger"},        {"righttrigger", "right trigger"},
    };
    for (const auto& [sdl, shown] : names)
        if (axis == sdl) return shown;
    return "pad " + axis;
}

// Shows at most two keys and the first pad button, to keep the hint short. By default Submit gives
// "Return / Keypad Enter", two spaces, then "pad A". An unknown name, or an action with nothing
// bound, gives an empty string.
std::string KeyMap::describeAction(const std::string& name) const {
    const ActionBinding* b = action(name);
    if (!b) return {};
    std::string out;
    for (std::size_t i = 0; i < b->keys.size() && i < 2; ++i)
        out += (out.empty() ? "" : " / ") + b->keys[i];
    if (!b->gamepadButtons.empty())
        out += (out.empty() ? "" : "  ") + padButtonName(b->gamepadButtons.front());
    return out;
}

// Shows the first key of each side, with "-" for a side that has none, then the stick axis. By
// default Horizontal starts with "Left / Right", and Throttle, which has no keys, gives just
// "right trigger". Pad buttons on the two sides are not shown.
std::string KeyMap::describeAxis(const std::string& name) const {
    const AxisBinding* b = axis(name);
    if (!b) return {};
    std::string out;
    if (!b->negative.empty() || !b->positive.empty())
        out = (b->negative.empty() ? "-" : b->negative.front()) + " / " +
              (b->positive.empty() ? "-" : b->positive.front());
    if (!b->gamepadAxis.empty()) out += (out.empty() ? "" : "  ") + padAxisName(b->gamepadAxis);
    return out;
}

// Starting point for fromJson, load and resetEntry, and the list of action names that fromJson
// treats as known. Key names here are not passed through canonicalKey, so write them in SDL's
// spelling; otherwise a file naming the same key would compare as different.
KeyMap KeyMap::defaults() {
    KeyMap m;
    m.axes_["Horizontal"] = AxisBinding{{"Left", "A"}, {"Right", "D"}, "leftx", false, 0.2f};
    // Steering keys turn the wheel over 0.4 s, as a thumb on a stick would, so a tap turns a little
    // and a hold still reaches full lock; let go, the wheel is back within a sixth of a second, and
    // the other key starts its turn from straight ahead. Every other axis is a switch.
    m.axes_["Horizontal"].sensitivity = 2.5f;
    // Both rates are in units a second, so the times above are for one full unit: 1 / 2.5 = 0.4 s
    // to press in, 1 / 6 = about 0.17 s to fall back.
    m.axes_["Horizontal"].gravity = 6.0f;
    m.axes_["Horizontal"].snap = true;
    // SDL's vertical stick axes grow downwards, so they are inverted here to make pushing up
    // positive, like the Up key.
    m.axes_["Vertical"] = AxisBinding{{"Down", "S"}, {"Up", "W"}, "lefty", true, 0.2f};
    // The vehicles read the pad's triggers as pedals.
    m.axes_["Throttle"] = AxisBinding{{}, {}, "righttrigger", false, 0.05f};
    m.axes_["Brake"] = AxisBinding{{}, {}, "lefttrigger", false, 0.05f};
    // The forklift's lever: R raises, F lowers, or the right stick.
    m.axes_["ForkLever"] = AxisBinding{{"F"}, {"R"}, "righty", true, 0.2f};
    // The jointed machines' sliders. Only one slider of a panel takes a push at a time, so the
    // sliders share the left stick, which the parked machine does not need for driving.
    m.axes_["ExcavatorBase"] = AxisBinding{{"Q"}, {"E"}, "leftx", false, 0.2f};
    m.axes_["ExcavatorBoom"] = AxisBinding{{"F"}, {"R"}, "lefty", true, 0.2f};
    m.axes_["ExcavatorArm"] = AxisBinding{{"G"}, {"T"}, "lefty", true, 0.2f};
    m.axes_["ExcavatorBucket"] = AxisBinding{{"J"}, {"U"}, "lefty", true, 0.2f};
    // The mixer's chute: Q swings it left, E right (the truck is parked); C or the pad's X pours.
    m.axes_["MixerChute"] = AxisBinding{{"Q"}, {"E"}, "leftx", false, 0.2f};
    m.axes_["DumperBody"] = AxisBinding{{"F"}, {"R"}, "lefty", true, 0.2f};
    m.axes_["DumperDoor"] = AxisBinding{{"G"}, {"T"}, "lefty", true, 0.2f};
    // The cameras: the right stick, Z / X and I / K (or the keypad's arrows) orbit the task camera
    // and look round while driving; the wheel, - / = and the sticks' clicks zoom.
    m.axes_["OrbitHorizontal"] =
        AxisBinding{{"Z", "Keypad 4"}, {"X", "Keypad 6"}, "rightx", false, 0.2f, {}, {}};
    m.axes_["OrbitVertical"] =
        AxisBinding{{"I", "Keypad 8"}, {"K", "Keypad 2"}, "righty", true, 0.2f, {}, {}};
    // The one default axis that takes the mouse wheel and has pad buttons on its sides: the left
    // stick's click joins the negative keys, the right stick's click the positive ones.
    m.axes_["Zoom"] = AxisBinding{{"-", "Keypad -"}, {"=", "Keypad +"}, "",  false, 0.2f,
                                  {"leftstick"},     {"rightstick"},    true};
    // One key or button may stand under several names, as "y" does here and for Horn. The map does
    // not look for such overlaps, so whoever reads the actions decides which one counts at the
    // time.
    m.actions_["HookView"] = ActionBinding{{"V"}, {"y"}};
    // The Brake axis above is a separate entry: axes and actions do not share names, so changing
    // one leaves the other alone.
    m.actions_["Brake"] = ActionBinding{{"Space"}, {"b"}};
    m.actions_["Horn"] = ActionBinding{{"H"}, {"y"}};
    m.actions_["MixerPour"] = ActionBinding{{"C"}, {"x"}};
    // Restart a level (after a question): a key no machine drives with.
    m.actions_["Restart"] = ActionBinding{{"Backspace"}, {}};
    // Moving through the menus and panels: the arrows and the pad's D-pad step, the left stick
    // steps when pushed well over (its own axes, with a wide dead zone, so a resting thumb never
    // wanders); Submit presses the highlighted control, Cancel its panel's back control, Pause the
    // pause control (Escape pauses only where no panel offers a way back), the pages turn with
    // Page Up / Page Down and the shoulder buttons.
    m.axes_["NavigateHorizontal"] = AxisBinding{{}, {}, "leftx", false, 0.5f};
    m.axes_["NavigateVertical"] = AxisBinding{{}, {}, "lefty", true, 0.5f};
    m.actions_["NavigateUp"] = ActionBinding{{"Up"}, {"dpup"}};
    m.actions_["NavigateDown"] = ActionBinding{{"Down"}, {"dpdown"}};
    m.actions_["NavigateLeft"] = ActionBinding{{"Left"}, {"dpleft"}};
    m.actions_["NavigateRight"] = ActionBinding{{"Right"}, {"dpright"}};
    m.actions_["Submit"] = ActionBinding{{"Return", "Keypad Enter"}, {"a"}};
    m.actions_["Cancel"] = ActionBinding{{"Escape"}, {"b", "back"}};
    m.actions_["Pause"] = ActionBinding{{"Escape", "P"}, {"start"}};
    m.actions_["PageNext"] = ActionBinding{{"PageDown"}, {"rightshoulder"}};
    m.actions_["PagePrevious"] = ActionBinding{{"PageUp"}, {"leftshoulder"}};
    // The hold buttons of the crane-style panels, by the tag of the button they press. The buttons
    // are not navigable (they have keys of their own), so while their panel shows the arrows, the
    // D-pad, the page keys and the shoulders are the crane's. The blade and the drill sit beside
    // driving and keep off its keys.
    m.actions_["RotateRight"] = ActionBinding{{"D", "Right"}, {"dpright"}};
    m.actions_["RotateLeft"] = ActionBinding{{"A", "Left"}, {"dpleft"}};
    m.actions_["ShifterF"] = ActionBinding{{"W", "Up"}, {"dpup"}};
    m.actions_["ShifterB"] = ActionBinding{{"S", "Down"}, {"dpdown"}};
    m.actions_["RopeUp"] = ActionBinding{{"Q", "PageUp"}, {"rightshoulder"}};
    m.actions_["RopeDown"] = ActionBinding{{"E", "PageDown"}, {"leftshoulder"}};
    m.actions_["ArmUp"] = ActionBinding{{"R"}, {"rightshoulder"}};
    m.actions_["ArmDown"] = ActionBinding{{"F"}, {"leftshoulder"}};
    m.actions_["DrillUp"] = ActionBinding{{"R"}, {"rightshoulder"}};
    m.actions_["DrillDown"] = ActionBinding{{"F"}, {"leftshoulder"}};
    return m;
}

// Lays a file's settings over the defaults, so a file may hold only what differs. For example, a
// Horizontal axis with just "negative": ["J"] loses Left and A on that side but keeps Right, D,
// the stick and the ramp. Problems are appended to errors, and the map returned can be used in
// every case.
KeyMap KeyMap::fromJson(const json& data, const std::string& source, std::vector<std::string>& errors) {
    KeyMap m = defaults();
    Reader r(source, errors);
    if (!data.is_object()) {
        r.error("/", "expected an object with \"axes\" and \"actions\"; using the default controls");
        return m;
    }
    // Unknown top-level keys are reported but do not stop the two known sections from being read.
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (it.key() == "axes" || it.key() == "actions") continue;
        r.error("/" + escapePointerToken(it.key()),
                "unknown key \"" + it.key() + "\" (expected \"axes\" or \"actions\")");
    }
    // The contains test must come first: data is const, and operator[] on a const json object
    // requires the key to exist.
    if (data.contains("axes")) {
        if (!data["axes"].is_object())
            r.error("/axes", "expected an object of axes by name");
        else
            for (auto it = data["axes"].begin(); it != data["axes"].end(); ++it) {
                // A known axis starts from its default binding, a new name from an empty one. The
                // entry is stored only after it has been read without error, so a faulty new axis
                // adds nothing to the map.
                AxisBinding b = m.axes_.count(it.key()) ? m.axes_[it.key()] : AxisBinding{};
                if (r.axis(it.value(), "/axes/" + escapePointerToken(it.key()), b))
                    m.axes_[it.key()] = std::move(b);
            }
    }
    if (data.contains("actions")) {
        if (!data["actions"].is_object())
            r.error("/actions", "expected an object of actions by name");
        else
            for (auto it = data["actions"].begin(); it != data["actions"].end(); ++it) {
                if (!m.actions_.count(it.key()))
                    // Kept (it does no harm), but a misspelt action would otherwise change nothing unseen.
                    r.error("/actions/" + escapePointerToken(it.key()),
                            "expected the name of an action the game reads (" + namesOf(m.actions_) +
                                "); nothing uses this one");
                ActionBinding b = m.actions_.count(it.key()) ? m.actions_[it.key()] : ActionBinding{};
                if (r.action(it.value(), "/actions/" + escapePointerToken(it.key()), b))
                    m.actions_[it.key()] = std::move(b);
            }
    }
    return m;
}

// Input receives the key lists, the wheel switch and the ramp. The stick axis, its inversion and
// its dead zone are not passed on here; they stay in the binding.
void KeyMap::bind(Input& input) const {
    for (const auto& [name, b] : axes_) {
        // Works on copies, because the pad buttons added below carry the gamepad prefix, and the
        // binding must keep the plain names that toJson writes.
        std::vector<std::string> negative = b.negative, positive = b.positive;
        for (const auto& button : b.gamepadNegative)
            negative.push_back(gamepadKey(button));
        for (const auto& button : b.gamepadPositive)
            positive.push_back(gamepadKey(button));
        input.setAxisKeys(name, std::move(negative), std::move(positive));
        input.setAxisWheel(name, b.mouseWheel);
        input.setAxisRamp(name, AxisRamp{b.sensitivity, b.gravity, b.snap});
    }
    for (const auto& [name, b] : actions_) {
        std::vector<std::string> keys = b.keys;
        for (const auto& button : b.gamepadButtons)
            keys.push_back(gamepadKey(button));
        input.setButtonKeys(name, std::move(keys));
    }
}

// The one place that builds a pad button's key name. isKeyName calls it with an empty button to
// get the bare prefix, so the prefix has to stay in front.
std::string KeyMap::gamepadKey(const std::string& button) {
    return std::string(Input::kGamepadKeyPrefix) + button;
}

// Writes every member, including those still at their default. The names must match the ones
// Reader::axis and Reader::action accept, or a saved file would be reported as faulty when loaded
// again. operator== relies on this output as well.
json KeyMap::toJson() const {
    json axes = json::object();
    for (const auto& [name, b] : axes_)
        axes[name] = {{"negative", b.negative},
                      {"positive", b.positive},
                      {"gamepadAxis", b.gamepadAxis},
                      {"invert", b.invert},
                      {"deadZone", b.deadZone},
                      {"gamepadNegative", b.gamepadNegative},
                      {"gamepadPositive", b.gamepadPositive},
                      {"mouseWheel", b.mouseWheel},
                      {"sensitivity", b.sensitivity},
                      {"gravity", b.gravity},
                      {"snap", b.snap}};
    json actions = json::object();
    for (const auto& [name, b] : actions_)
        actions[name] = {{"keys", b.keys}, {"gamepadButtons", b.gamepadButtons}};
    // The json library turns a brace list into an object when each item is a pair that starts with
    // a string; otherwise it would become an array.
    return {{"axes", axes}, {"actions", actions}};
}

// The result always carries a map that can be used: the defaults if the file is missing or cannot
// be read, else the defaults with the file's valid entries on top. created is true only when this
// call wrote the file.
KeyMapLoadResult KeyMap::load(const std::filesystem::path& file) {
    KeyMapLoadResult result{defaults(), {}, false};
    AtomicFile::removeStaleTemporaries(file);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        std::string error;
        // A failed write is only reported; the defaults already in the result still apply.
        if (result.map.save(file, &error))
            result.created = true;
        else
            result.errors.push_back(file.string() + ": could not write the default key map: " + error);
        return result;
    }
    json data;
    try {
        data = DataFile::load(file);
    } catch (const DataFileError& e) {
        // Returning without saving matters here: writing the defaults would wipe out a player's
        // whole file because of a single typing slip.
        result.errors.push_back(std::string(e.what()) +
                                "; using the default controls (the file is left as it is)");
        return result;
    }
    // Errors in single entries are added to the result and cost only those entries; the rest of
    // the file still takes effect.
    result.map = fromJson(data, file.string(), result.errors);
    return result;
}

// On failure the reason goes to *error, which may be null if the caller does not need it. On
// success *error is left untouched.
bool KeyMap::save(const std::filesystem::path& file, std::string* error) const {
    std::string problem;
    if (AtomicFile::write(file, toJson().dump(2) + "\n", problem)) return true;
    if (error) *error = problem;
    return false;
}

// For an axis entry, positive picks the side; for an action it is ignored. An unknown name gives
// an empty list, the same as a known one with no keys. The result is a copy, so changes go through
// setKeys.
std::vector<std::string> KeyMap::keysOf(const KeyMapEntry& e) const {
    if (e.axis) {
        const AxisBinding* b = axis(e.name);
        return b ? (e.positive ? b->positive : b->negative) : std::vector<std::string>{};
    }
    const ActionBinding* b = action(e.name);
    return b ? b->keys : std::vector<std::string>{};
}

std::vector<std::string> KeyMap::padButtonsOf(const KeyMapEntry& e) const {
    if (e.axis) {
        const AxisBinding* b = axis(e.name);
        return b ? (e.positive ? b->gamepadPositive : b->gamepadNegative) : std::vector<std::string>{};
    }
    const ActionBinding* b = action(e.name);
    return b ? b->gamepadButtons : std::vector<std::string>{};
}

// Both sides of an axis share one stick axis, so positive plays no part. Actions have none and
// give an empty string.
std::string KeyMap::padAxisOf(const KeyMapEntry& e) const {
    const AxisBinding* b = e.axis ? axis(e.name) : nullptr;
    return b ? b->gamepadAxis : std::string();
}

// Replaces the whole list of one side or action. Names are not checked here, so pass ones that
// canonicalKey has returned. Because of operator[], a name the map does not hold yet is added with
// an otherwise default binding.
void KeyMap::setKeys(const KeyMapEntry& e, std::vector<std::string> keys) {
    if (e.axis)
        (e.positive ? axes_[e.name].positive : axes_[e.name].negative) = std::move(keys);
    else
        actions_[e.name].keys = std::move(keys);
}

// Takes plain SDL button names such as "dpup", without the gamepad prefix, since bind() adds that.
// Unknown names create an entry, as in setKeys.
void KeyMap::setPadButtons(const KeyMapEntry& e, std::vector<std::string> buttons) {
    if (e.axis)
        (e.positive ? axes_[e.name].gamepadPositive : axes_[e.name].gamepadNegative) = std::move(buttons);
    else
        actions_[e.name].gamepadButtons = std::move(buttons);
}

// Compares what would be saved. A new binding member counts here only once toJson writes it. The
// order of keys within a list matters too.
bool KeyMap::operator==(const KeyMap& other) const {
    return toJson() == other.toJson();
}

// Restores the keys and pad buttons of one action or one side of an axis: resetting Horizontal's
// positive side brings back Right and D and leaves the negative side alone. The stick axis, dead
// zone and ramp are not touched. A name without a default ends up with empty lists.
void KeyMap::resetEntry(const KeyMapEntry& e) {
    const KeyMap d = defaults();
    setKeys(e, d.keysOf(e));
    setPadButtons(e, d.padButtonsOf(e));
}

// Looks up without adding an entry, unlike operator[], and returns null for an unknown name. The
// pointer leads into this map, so do not keep it after the map is replaced or destroyed.
const AxisBinding* KeyMap::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

// Same contract as axis(): null when the name is unknown, otherwise a pointer into this map.
const ActionBinding* KeyMap::action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : &it->second;
}

} // namespace gw
