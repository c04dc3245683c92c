/*
 * Turns the JSON of an animation controller into an immutable AnimatorController, optionally
 * layered over a finished base. parse walks parameters, states, default state and transitions in
 * that order, because the later sections refer to the earlier ones by name. The read helpers do
 * not throw on bad content: they add to one shared Problems list, leave a default in place and
 * carry on, and parse throws the whole list at the end. A half-filled controller therefore exists
 * only inside parse and never reaches a caller.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/core/JsonPointer.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace gw {
namespace {
/// The text at `key`, or "" when it is missing or not a string (json::value would throw on a number).
std::string textOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

using nlohmann::json;

// Collects every problem of a file, each at its JSON pointer, so one run reports them all.
class Problems {
public:
    explicit Problems(std::string source) : source_(std::move(source)) {}
    void add(const std::string& pointer, const std::string& expected) {
        // An empty pointer means the document root, shown as "/" so that the place in a message is
        // never blank.
        list_.push_back({source_, pointer.empty() ? "/" : pointer, expected});
    }
    void throwIfAny() const {
        if (!list_.empty()) throw AnimationDataError(list_);
    }

private:
    std::string source_;
    std::vector<AnimationDataError::Problem> list_;
};

// Builds the exception's text, one line per problem in the form "file: place: expected", with a
// newline between problems but none at the end.
std::string joinProblems(const std::vector<AnimationDataError::Problem>& problems) {
    std::string text;
    for (const auto& p : problems)
        text += (text.empty() ? "" : "\n") + p.file + ": " + p.place + ": " + p.expected;
    return text;
}

// Extends a JSON pointer by one step. Keys are escaped because a key may itself contain "/", which
// would read as a further step; the index overload needs no escaping, so at("/states", 2) is
// simply "/states/2".
std::string at(const std::string& pointer, const std::string& key) {
    return pointer + "/" + escapePointerToken(key);
}
std::string at(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// Reports each key outside the allowed list, so a misspelt optional key fails the file instead of
// being silently ignored. obj must be an object, since it.key() throws for other JSON types; the
// callers check that first.
void checkKeys(const json& obj, const std::string& pointer, std::initializer_list<const char*> allowed,
               Problems& problems) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; })) {
            std::string list;
            for (const char* a : allowed)
                list += std::string(list.empty() ? "" : ", ") + "\"" + a + "\"";
            problems.add(at(pointer, it.key()),
                         "unknown key \"" + it.key() + "\" (expected one of " + list + ")");
        }
    }
}

// On failure out is left as it was, so the caller's default stays in place while the rest of the
// file is checked.
bool readNumber(const json& v, const std::string& pointer, float& out, Problems& problems, const char* what) {
    if (!v.is_number()) {
        problems.add(pointer, std::string("expected ") + what + " (a number)");
        return false;
    }
    out = v.get<float>();
    return true;
}

// How many numbers a key must hold for the property. 0 means no fixed count: the first readable
// key of the track decides.
int widthOf(TrackProperty p) {
    switch (p) {
    case TrackProperty::Position:
    case TrackProperty::Rotation:
    case TrackProperty::Scale:
        return 3;
    case TrackProperty::Color:
        return 4;
    case TrackProperty::Alpha:
    case TrackProperty::Active:
        return 1;
    case TrackProperty::Field:
        return 0; // taken from the keys
    }
    return 0;
}

// A key's value: a number, a bool (active tracks) or an array of 1..4 numbers.
bool readKeyValue(const json& v, const std::string& pointer, TrackProperty property, Vec4& out, int& width,
                  Problems& problems) {
    // Every accepted form is reduced to a list of floats first, so the count checks below are
    // written once. true becomes 1 and false 0, which lets an active track use either booleans or
    // numbers.
    std::vector<float> numbers;
    if (v.is_boolean()) {
        numbers.push_back(v.get<bool>() ? 1.0f : 0.0f);
    } else if (v.is_number()) {
        numbers.push_back(v.get<float>());
    } else if (v.is_array() && !v.empty() && v.size() <= 4 &&
               std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
        for (const auto& e : v)
            numbers.push_back(e.get<float>());
    } else {
        problems.add(pointer, "expected a number, true/false or an array of 1 to 4 numbers");
        return false;
    }
    int n = static_cast<int>(numbers.size());
    // A colour given as [r, g, b] is opaque.
    if (property == TrackProperty::Color && n == 3) {
        // Must come before the count check, which wants 4 numbers for a colour: [1, 0, 0] becomes
        // [1, 0, 0, 1]. A "field" track gets no such filling, even when its field holds a colour.
        numbers.push_back(1.0f);
        n = 4;
    }
    const int expected = widthOf(property);
    if (expected != 0 && n != expected) {
        problems.add(pointer, std::string("a ") + toString(property) + " key holds " +
                                  std::to_string(expected) + (expected == 1 ? " number" : " numbers") +
                                  ", not " + std::to_string(n));
        return false;
    }
    // width belongs to the whole track and is 0 only for a "field" track before its first readable
    // value. With keys 0.5 and then [1, 2], the first sets width to 1 and the second is reported
    // because it holds 2.
    if (width == 0) width = n;
    if (n != width) {
        problems.add(pointer, "every key of a track holds the same count of numbers (" +
                                  std::to_string(width) + " here), not " + std::to_string(n));
        return false;
    }
    // Components beyond the width stay 0.
    out = Vec4(0.0f);
    for (int i = 0; i < n; ++i)
        out[i] = numbers[static_cast<std::size_t>(i)];
    return true;
}

// Reads one track as far as possible. What comes back may be incomplete, but then a problem has
// been recorded and parse will throw before the track can be used.
AnimationTrack readTrack(const json& t, const std::string& pointer, Problems& problems) {
    AnimationTrack track;
    if (!t.is_object()) {
        problems.add(pointer, "expected a track object");
        return track;
    }
    checkKeys(t, pointer, {"path", "property", "component", "field", "interpolation", "keys"}, problems);
    if (t.contains("path")) {
        if (t["path"].is_string())
            track.path = t["path"].get<std::string>();
        else
            problems.add(at(pointer, "path"), "expected a string (an object path below the animated object)");
    }
    static const std::pair<const char*, TrackProperty> properties[] = {
        {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation},
        {"scale", TrackProperty::Scale},       {"active", TrackProperty::Active},
        {"color", TrackProperty::Color},       {"alpha", TrackProperty::Alpha},
        {"field", TrackProperty::Field}};
    // textOf gives "" for a missing or non-string property, which matches no table entry. When
    // nothing matches, track.property stays Position and the remaining checks go on with that.
    const std::string propName = textOf(t, "property");
    auto prop = std::find_if(std::begin(properties), std::end(properties),
                             [&](const auto& p) { return propName == p.first; });
    if (!t.contains("property") || !t["property"].is_string() || prop == std::end(properties)) {
        problems.add(
            at(pointer, "property"),
            "expected one of \"position\", \"rotation\", \"scale\", \"active\", \"color\", \"alpha\", "
            "\"field\"");
    } else {
        track.property = prop->second;
    }
    if (t.contains("component")) {
        if (t["component"].is_string())
            track.component = t["component"].get<std::string>();
        else
            problems.add(at(pointer, "component"), "expected a component type name");
    }
    // A "field" track must name both its field and its component. Color and alpha tracks may leave
    // both out: the field then defaults to "color", and an empty component means the first one
    // that has the field. The other properties belong to the object itself, so a field name there
    // is reported.
    if (track.property == TrackProperty::Field) {
        if (t.contains("field") && t["field"].is_string() && !t["field"].get<std::string>().empty())
            track.field = t["field"].get<std::string>();
        else
            problems.add(at(pointer, "field"), "a \"field\" track names the field to animate");
        if (track.component.empty())
            problems.add(at(pointer, "component"),
                         "a \"field\" track names the component type that has the field");
    } else if (track.property == TrackProperty::Color || track.property == TrackProperty::Alpha) {
        track.field = t.contains("field") && t["field"].is_string() ? t["field"].get<std::string>() : "color";
    } else if (t.contains("field")) {
        problems.add(at(pointer, "field"),
                     std::string("only field, color and alpha tracks name a field, not a ") +
                         toString(track.property) + " track");
    }
    if (t.contains("interpolation")) {
        // Comparing a JSON value with a string is false for numbers, booleans and the like, so a
        // wrong type ends in the same message as an unknown word.
        const auto& i = t["interpolation"];
        if (i == "linear")
            track.interpolation = Interpolation::Linear;
        else if (i == "smooth")
            track.interpolation = Interpolation::Smooth;
        else if (i == "step")
            track.interpolation = Interpolation::Step;
        else
            problems.add(at(pointer, "interpolation"), "expected \"linear\", \"smooth\" or \"step\"");
    }
    // Applied after the file's own setting so that it overrides it: an active track marked
    // "linear" still steps, as being shown has no value between 0 and 1.
    if (track.property == TrackProperty::Active) track.interpolation = Interpolation::Step;

    const std::string keysAt = at(pointer, "keys");
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
        problems.add(keysAt, "expected a non-empty array of keys ({\"time\": seconds, \"value\": ...})");
        return track;
    }
    // Declared outside the loop because each key is held to the width set by the property or by an
    // earlier key.
    int width = widthOf(track.property);
    for (std::size_t i = 0; i < t["keys"].size(); ++i) {
        const json& k = t["keys"][i];
        const std::string kp = at(keysAt, i);
        if (!k.is_object()) {
            problems.add(kp, "expected a key object {\"time\": seconds, \"value\": ...}");
            continue;
        }
        checkKeys(k, kp, {"time", "value"}, problems);
        Keyframe key;
        // ok collects the verdict on this key without leaving early, so a key with a bad time and
        // a bad value yields both problems in one run.
        bool ok =
            k.contains("time") && readNumber(k["time"], at(kp, "time"), key.time, problems, "the key's time");
        if (!k.contains("time")) problems.add(at(kp, "time"), "expected the key's time in seconds");
        if (ok && key.time < 0.0f) {
            problems.add(at(kp, "time"), "expected a time of 0 or more seconds");
            ok = false;
        }
        if (!k.contains("value")) {
            problems.add(at(kp, "value"), "expected the key's value");
            ok = false;
        } else if (!readKeyValue(k["value"], at(kp, "value"), track.property, key.value, width, problems)) {
            ok = false;
        }
        if (!ok) continue;
        // Times must strictly increase, as endTime takes the last key for the latest. Keys are not
        // sorted here; they are compared with the last accepted one. For times 0, 0.5, 0.5 the
        // third is reported and dropped, and the next key is again compared with 0.5.
        if (!track.keys.empty() && key.time <= track.keys.back().time) {
            problems.add(at(kp, "time"), "expected key times in increasing order (this key is at " +
                                             std::to_string(key.time) + " s, after one at " +
                                             std::to_string(track.keys.back().time) + " s)");
            continue;
        }
        track.keys.push_back(key);
    }
    // A "field" track whose values were all unreadable still has width 0; the minimum of 1 keeps
    // the field within its documented range.
    track.width = std::max(width, 1);
    return track;
}

// Reads one timed event. Time, component and operation are required; path and arg are optional,
// and without arg the event keeps a default Value.
AnimationEvent readEvent(const json& e, const std::string& pointer, Problems& problems) {
    AnimationEvent ev;
    if (!e.is_object()) {
        problems.add(pointer, "expected an event object {\"time\", \"component\", \"op\", \"arg\"}");
        return ev;
    }
    checkKeys(e, pointer, {"time", "path", "component", "op", "arg"}, problems);
    if (!e.contains("time"))
        problems.add(at(pointer, "time"), "expected the event's time in seconds");
    else
        readNumber(e["time"], at(pointer, "time"), ev.time, problems, "the event's time");
    if (e.contains("path")) {
        if (e["path"].is_string())
            ev.path = e["path"].get<std::string>();
        else
            problems.add(at(pointer, "path"), "expected a string");
    }
    for (const char* key : {"component", "op"}) {
        // key is a plain char pointer, hence the std::string in the comparison below: it compares
        // the text rather than the addresses.
        if (!e.contains(key) || !e[key].is_string() || e[key].get<std::string>().empty())
            problems.add(at(pointer, key), std::string("expected the ") +
                                               (key == std::string("op") ? "operation" : "component type") +
                                               " name");
    }
    if (e.contains("component") && e["component"].is_string())
        ev.component = e["component"].get<std::string>();
    if (e.contains("op") && e["op"].is_string()) ev.op = e["op"].get<std::string>();
    if (e.contains("arg")) {
        const json& a = e["arg"];
        // The integer test has to precede is_number, which is also true for integers. So 3 is
        // stored as an int and 3.0 as a float, and the operation receives the type as written in
        // the file.
        if (a.is_boolean())
            ev.arg = a.get<bool>();
        else if (a.is_number_integer())
            ev.arg = a.get<int>();
        else if (a.is_number())
            ev.arg = a.get<float>();
        else if (a.is_string())
            ev.arg = a.get<std::string>();
        else
            problems.add(at(pointer, "arg"), "expected a bool, number or string argument");
    }
    return ev;
}

} // namespace

// The base class is initialised before the member, so the text is joined while the list is still
// intact and only then is the list moved.
AnimationDataError::AnimationDataError(std::vector<Problem> problems)
    : DataError(joinProblems(problems)), problems_(std::move(problems)) {}

// Builds a controller from data, with base as the starting content when given. Throws
// AnimationDataError holding all collected problems; a controller that is returned had none. base
// is only read and copied from, and need not outlive the call.
std::shared_ptr<const AnimatorController>
AnimatorController::parse(const json& data, const std::string& source, const AnimatorController* base) {
    Problems problems(source);
    auto c = std::make_shared<AnimatorController>();
    c->source_ = source;
    if (!data.is_object()) {
        problems.add("", "expected an animation controller object with \"states\"");
        // A problem has just been added, so this throws; everything below can rely on data being
        // an object.
        problems.throwIfAny();
    }
    checkKeys(data, "", {"base", "parameters", "defaultState", "states", "transitions"}, problems);
    if (data.contains("base") && !base)
        problems.add("/base", "a base read by the animation library (a controller read alone has none)");
    // Starting from full copies means each section below only has to overwrite or append.
    // Inherited entries keep their positions, which keeps the copied defaultState_ index valid.
    if (base) {
        c->parameters_ = base->parameters_;
        c->states_ = base->states_;
        c->transitions_ = base->transitions_;
        c->defaultState_ = base->defaultState_;
    }

    if (data.contains("parameters")) {
        const json& p = data["parameters"];
        if (!p.is_object())
            problems.add("/parameters", "expected an object of bool parameters {\"Stop\": false}");
        else
            for (auto it = p.begin(); it != p.end(); ++it) {
                // A name already known from the base only gets a new default value and keeps its
                // index; a new name is appended.
                if (!it.value().is_boolean())
                    problems.add(at("/parameters", it.key()),
                                 "expected true or false (the parameter's default)");
                else if (int i = c->findParameter(it.key()); i >= 0)
                    c->parameters_[static_cast<std::size_t>(i)].defaultValue = it.value().get<bool>();
                else
                    c->parameters_.push_back({it.key(), it.value().get<bool>()});
            }
    }

    // Only a controller with a base may leave out "states". An empty array is reported in either
    // case.
    if (base && !data.contains("states")) {
        // Every state comes from the base.
    } else if (!data.contains("states") || !data["states"].is_array() || data["states"].empty()) {
        problems.add("/states", "expected a non-empty array of states");
    } else {
        // Holds the names from this file alone. Looking in c->states_ instead would also find the
        // base's states, where a repeated name is a wanted override and not a duplicate.
        std::set<std::string> names;
        for (std::size_t i = 0; i < data["states"].size(); ++i) {
            const json& s = data["states"][i];
            const std::string sp = at("/states", i);
            if (!s.is_object()) {
                problems.add(sp, "expected a state object {\"name\", \"tracks\"}");
                continue;
            }
            checkKeys(s, sp, {"name", "loop", "speed", "length", "tracks", "events"}, problems);
            AnimationState state;
            if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
                problems.add(at(sp, "name"), "expected the state's name");
            else
                state.name = s["name"].get<std::string>();
            if (!state.name.empty() && !names.insert(state.name).second)
                problems.add(at(sp, "name"),
                             "expected a unique state name; \"" + state.name + "\" is used twice");
            if (s.contains("loop")) {
                if (s["loop"].is_boolean())
                    state.loop = s["loop"].get<bool>();
                else
                    problems.add(at(sp, "loop"), "expected true or false");
            }
            if (s.contains("speed"))
                readNumber(s["speed"], at(sp, "speed"), state.speed, problems, "a speed");
            if (s.contains("tracks")) {
                if (!s["tracks"].is_array())
                    problems.add(at(sp, "tracks"), "expected an array of tracks");
                else
                    for (std::size_t t = 0; t < s["tracks"].size(); ++t)
                        state.tracks.push_back(readTrack(s["tracks"][t], at(at(sp, "tracks"), t), problems));
            }
            if (s.contains("events")) {
                if (!s["events"].is_array())
                    problems.add(at(sp, "events"), "expected an array of events");
                else
                    for (std::size_t e = 0; e < s["events"].size(); ++e)
                        state.events.push_back(readEvent(s["events"][e], at(at(sp, "events"), e), problems));
            }
            // The length is the latest key or event time unless the file asks for more. With a
            // last key at 0.8 s and an event at 1.2 s it is 1.2; "length": 2 extends it to 2,
            // while "length": 1 is reported because the event would lie beyond the end.
            float length = 0.0f;
            for (const auto& t : state.tracks)
                length = std::max(length, t.endTime());
            for (const auto& e : state.events)
                length = std::max(length, e.time);
            if (s.contains("length")) {
                float explicitLength = 0.0f;
                if (readNumber(s["length"], at(sp, "length"), explicitLength, problems,
                               "a length in seconds")) {
                    if (explicitLength < length)
                        problems.add(at(sp, "length"), "expected a length of at least " +
                                                           std::to_string(length) +
                                                           " s (the last key or event)");
                    length = std::max(length, explicitLength);
                }
            }
            state.length = length;
            // A state with an inherited name takes over that slot completely: tracks, events, loop
            // and speed of the base's version are not merged in. Over a base of [Idle, Walk], a
            // file with Walk and Run gives [Idle, new Walk, Run].
            if (int same = state.name.empty() ? -1 : c->findState(state.name); same >= 0)
                c->states_[static_cast<std::size_t>(same)] = std::move(state);
            else
                c->states_.push_back(std::move(state));
        }
    }

    if (data.contains("defaultState")) {
        const json& d = data["defaultState"];
        // Needs the finished state list, since the name is stored as an index. The type test comes
        // first because get<std::string> throws on anything but a string.
        if (!d.is_string() || c->findState(d.get<std::string>()) < 0)
            problems.add("/defaultState", "expected the name of one of the states");
        else
            c->defaultState_ = c->findState(d.get<std::string>());
    } else if (!base && !c->states_.empty()) {
        // Without a base, the first state in the file is the default. With one, the inherited
        // default stands unless the file names another.
        c->defaultState_ = 0;
    }

    if (data.contains("transitions")) {
        const json& ts = data["transitions"];
        if (!ts.is_array())
            problems.add("/transitions", "expected an array of transitions");
        else {
            // Transitions are replaced as a whole and not merged: a file that has the key drops
            // all inherited ones, and an empty array leaves none. Without the key the base's list
            // stays.
            c->transitions_.clear();
            for (std::size_t i = 0; i < ts.size(); ++i) {
                const json& t = ts[i];
                const std::string tp = at("/transitions", i);
                if (!t.is_object()) {
                    problems.add(tp, "expected a transition object {\"from\", \"to\", \"conditions\"}");
                    continue;
                }
                checkKeys(t, tp, {"from", "to", "conditions", "afterEnd"}, problems);
                AnimatorTransition tr;
                // Read through textOf so that a wrong type gives "" here and is reported below
                // instead of throwing in the middle of the walk.
                tr.from = textOf(t, "from");
                tr.to = textOf(t, "to");
                if (!t.contains("from") || !t["from"].is_string() ||
                    (tr.from != "*" && c->findState(tr.from) < 0))
                    problems.add(at(tp, "from"), "expected the name of a state, or \"*\" for any state");
                if (!t.contains("to") || !t["to"].is_string() || c->findState(tr.to) < 0)
                    problems.add(at(tp, "to"), "expected the name of a state");
                if (t.contains("afterEnd")) {
                    if (t["afterEnd"].is_boolean())
                        tr.afterEnd = t["afterEnd"].get<bool>();
                    else
                        problems.add(at(tp, "afterEnd"), "expected true or false");
                }
                if (t.contains("conditions")) {
                    const json& cs = t["conditions"];
                    if (!cs.is_object())
                        problems.add(at(tp, "conditions"),
                                     "expected an object of parameter values {\"Stop\": true}");
                    else
                        for (auto it = cs.begin(); it != cs.end(); ++it) {
                            // Parameters are complete by now, so a condition may use one declared
                            // in this file or in the base.
                            if (c->findParameter(it.key()) < 0)
                                problems.add(at(at(tp, "conditions"), it.key()),
                                             "expected the name of a parameter declared under /parameters");
                            else if (!it.value().is_boolean())
                                problems.add(at(at(tp, "conditions"), it.key()), "expected true or false");
                            else
                                tr.conditions.push_back({it.key(), it.value().get<bool>()});
                        }
                }
                // Counts only the conditions that were accepted, so a transition whose single
                // condition was faulty is reported here as well.
                if (tr.conditions.empty() && !tr.afterEnd)
                    problems.add(
                        tp, "a transition needs conditions or \"afterEnd\": true, or it would fire at once");
                c->transitions_.push_back(std::move(tr));
            }
        }
    }
    // The one exit for problems found in an object; past it the controller is complete and is
    // handed out as const.
    problems.throwIfAny();
    return c;
}

// Reads a controller straight from a file path, without the library and therefore without a base:
// a file that has "base" is reported by parse.
std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw AnimationDataError({{path, "/", "an animation controller file that can be read"}});
    json data;
    try {
        data = json::parse(in);
    } catch (const json::parse_error& e) {
        // Text that does not parse has no JSON pointers yet, so the place given is the byte at
        // which the parser stopped.
        throw AnimationDataError(
            {{path, "byte " + std::to_string(e.byte), std::string("valid JSON: ") + e.what()}});
    }
    return parse(data, path);
}

// A linear search giving the index, or -1 when absent. Names are unique within a finished
// controller, because parse refuses duplicates in a file and overwrites inherited ones, so the
// first match is the only one.
int AnimatorController::findState(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Same contract as findState. parse relies on the -1 to tell a new parameter from an inherited one
// and to refuse conditions on undeclared names.
int AnimatorController::findParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace gw
