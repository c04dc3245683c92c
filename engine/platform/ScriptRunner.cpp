/*
 * Turns script text into a list of timed actions and plays them into the running world. parse()
 * checks each line's form before anything runs: the time, the action word, the argument count and
 * the numbers. runDue(), hooked into the input phase by attach(), then hands each action whose
 * time has come to run(). Objects, types and operations are looked up only at that moment, so a
 * script may name things that do not exist yet when it is read. The first action that throws is
 * logged with its line, sets failed_ and asks the world to quit.
 */
#include "engine/platform/ScriptRunner.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/core/DataFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/input/AutomationTarget.h"
#include "engine/input/KeyMap.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/TraceWriter.h"

namespace gw {

namespace {
// The counts cover only what follows the action word, so `8.6 tap //StartEngine` has one argument.
struct Shape {
    std::size_t minArgs;
    std::size_t maxArgs;
    const char* usage;
};
const std::map<std::string, Shape>& shapes() {
    // Adding an action takes a row here and a branch in run(). Being a std::map, it lists the
    // names alphabetically in the unknown-action message.
    static const std::map<std::string, Shape> s = {
        {"tap", {1, 1, "tap PATH"}},
        {"press", {1, 1, "press PATH"}},
        {"release", {1, 1, "release PATH"}},
        {"drag", {3, 3, "drag PATH DX DY"}},
        {"slider", {2, 2, "slider PATH VALUE"}},
        {"text", {2, 2, "text PATH STRING"}},
        {"key", {2, 2, "key down|up NAME"}},
        {"axis", {2, 2, "axis NAME VALUE"}},
        {"call", {2, 3, "call PATH Type.Operation [ARG]"}},
        {"snapshot", {1, 1, "snapshot PATH"}},
        {"quit", {0, 0, "quit"}},
    };
    return s;
}

/// Words split on blanks; "double quotes" keep spaces (object names have them).
bool splitWords(const std::string& line, std::vector<std::string>& out, std::string& problem) {
    // A quote counts only where a word starts: `"a b"` is one word, while `x"a b"` splits into
    // `x"a` and `b"`. An empty pair of quotes yields an empty word, which parse() has to allow
    // for.
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                problem = "unterminated quote";
                return false;
            }
            w = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                w += line[i++];
        }
        out.push_back(w);
    }
    return true;
}

/// A finite number: "nan" or "inf" would never compare as due, and 1e400 is out of range.
bool isNumber(const std::string& s) {
    // The end check refuses trailing characters such as `3s`, and errno catches values strtod
    // cannot represent. The FLT_MAX bound is there because run() reads arguments with strtof: 1e39
    // is a finite double but would overflow a float.
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(s.c_str(), &end);
    return *end == '\0' && errno == 0 && std::isfinite(d) && std::fabs(d) <= double(FLT_MAX);
}
} // namespace

std::vector<ScriptAction> ScriptRunner::parse(const std::string& text, const std::string& fileName) {
    std::vector<ScriptAction> out;
    // An editor's byte-order mark is not part of the first line (JSON files may carry one too).
    std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
    std::string raw;
    int lineNo = 0;
    double last = 0.0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // This always throws, so the code after each check may rely on that check having passed,
        // for example when it indexes words or dereferences the lookup result.
        auto fail = [&](const std::string& msg) {
            throw ScriptError(fileName + ":" + std::to_string(lineNo) + ": " + msg);
        };
        std::string line = raw;
        // A '#' starts a comment unless it is inside quotes.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        // getline removes only the line feed, and splitWords does not treat a carriage return as
        // blank, so a file with Windows line ends would otherwise carry it into the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string problem;
        if (!splitWords(line, words, problem)) fail(problem);
        if (words.empty()) continue;
        // Not quoted: a file given as a script by mistake must not have its first line printed.
        if (!isNumber(words[0])) fail("expected a time in seconds (a finite number) first");
        ScriptAction a;
        a.line = lineNo;
        a.at = std::strtod(words[0].c_str(), nullptr);
        if (a.at < 0) fail("the time must not be negative");
        // runDue() stops at the first action that is not yet due, so the list must be in time
        // order. Equal times pass and run in file order.
        if (a.at < last)
            fail("times must not go backwards (" + words[0] + " after " + std::to_string(last) + ")");
        last = a.at;
        if (words.size() < 2) fail("expected an action after the time");
        a.action = words[1];
        auto it = shapes().find(a.action);
        if (it == shapes().end()) {
            std::string names;
            for (const auto& [n, s] : shapes())
                names += (names.empty() ? "" : ", ") + n;
            fail("unknown action '" + a.action + "' (expected one of " + names + ")");
        }
        a.args.assign(words.begin() + 2, words.end());
        // This comes before the count check, so unquoted text still fits the limit of two. Words
        // are joined by one space: `a   b` becomes `a b`, and only quotes keep the wider gap.
        if (a.action == "text" && a.args.size() > 2) {
            // The text is the rest of the line.
            std::string rest;
            for (std::size_t i = 1; i < a.args.size(); ++i)
                rest += (i > 1 ? " " : "") + a.args[i];
            a.args = {a.args[0], rest};
        }
        const Shape& s = it->second;
        // The count is settled before the checks below index into args.
        if (a.args.size() < s.minArgs || a.args.size() > s.maxArgs)
            fail("expected '" + std::string(s.usage) + "'");
        if (a.action == "drag" && (!isNumber(a.args[1]) || !isNumber(a.args[2])))
            fail("drag expects numbers for DX and DY");
        if ((a.action == "slider" || a.action == "axis") && !isNumber(a.args[1]))
            fail(a.action + " expects a number, got '" + a.args[1] + "'");
        if (a.action == "key" && a.args[0] != "down" && a.args[0] != "up")
            fail("key expects down or up, got '" + a.args[0] + "'");
        if (a.action == "key" && !KeyMap::isKeyName(a.args[1]))
            fail("key expects a key name SDL knows (such as up, space, left shift, f3) or \"gamepad "
                 "<button>\"");
        if (a.action == "call" && a.args[1].find('.') == std::string::npos)
            fail("call expects Type.Operation, got '" + a.args[1] + "'");
        // These three have no path as their first argument, and quit has no arguments at all, so
        // args[0] may be read only for the others. The empty test must precede the look at the
        // first character, since a quoted word can be empty.
        bool pathAction = a.action != "key" && a.action != "axis" && a.action != "quit";
        if (pathAction && a.args[0].empty()) fail("expected a PATH");
        if (pathAction && a.args[0][0] != '/')
            fail("a PATH starts with '/' (from the roots) or '//' (by name)");
        out.push_back(std::move(a));
    }
    return out;
}

// A read failure is rethrown as ScriptError, so a caller handles a missing file and a bad line
// alike.
ScriptRunner ScriptRunner::fromFile(const std::string& path) {
    std::string text;
    try {
        text = DataFile::read(path, kMaxScriptBytes);
    } catch (const DataFileError& e) {
        throw ScriptError(e.what());
    }
    return ScriptRunner(parse(text, path), path);
}

// Nothing is validated here. run() indexes args without checking their count, so actions built by
// hand must have the shape parse() guarantees.
ScriptRunner::ScriptRunner(std::vector<ScriptAction> actions, std::string fileName)
    : actions_(std::move(actions)), fileName_(std::move(fileName)) {}

// The hook keeps this runner's address and a reference to the world. The runner must therefore not
// be moved or destroyed while the hook can still run.
void ScriptRunner::attach(World& world) {
    world.addHook(Phase::Input, HookOrder::Automation, [this, &world] { runDue(world); });
}

void ScriptRunner::runDue(World& world) {
    double now = world.time().realtimeSinceStartup();
    // One call runs everything that has come due, so a long frame catches up in order. The small
    // tolerance keeps rounding in the clock from delaying an action by a frame.
    while (!failed_ && next_ < actions_.size() && actions_[next_].at <= now + 1e-9) {
        // The index advances before the action runs, so an action that throws is already counted.
        // When the last one fails, finished() and failed() are both true.
        const ScriptAction& a = actions_[next_++];
        try {
            run(world, a);
        } catch (const std::exception& e) {
            world.log().dataError(fileName_ + ":" + std::to_string(a.line) + ": " + e.what());
            failed_ = true;
            world.requestQuit();
        }
    }
}

void ScriptRunner::run(World& world, const ScriptAction& a) {
    auto object = [&]() -> GameObject& {
        GameObject* o = world.scene().find(a.args[0]);
        if (!o) throw std::runtime_error("no object at " + a.args[0]);
        return *o;
    };
    auto point = [&](GameObject& o) -> Vec2 {
        auto* target = world.service<AutomationTarget>();
        auto p = target ? target->screenPointOf(o) : std::nullopt;
        if (!p) throw std::runtime_error(o.path() + " is not a control on screen");
        return *p;
    };
    // Each held path keeps its own pointer, so two presses can hold two controls at once.
    auto pointerFor = [&](const std::string& path) {
        // Ids run from 100 to 100099, clear of the 0 that tap and drag use. A release finds its
        // press by hashing the same text, so both lines must spell the path the same way.
        std::size_t h = std::hash<std::string>{}(path);
        return 100 + static_cast<int>(h % 100000);
    };
    // A press goes where a person's would, so a control under another one (the video overlay, a
    // panel) does not get it; say what does, or the scenario author sees only that nothing happened.
    auto warnIfCovered = [&](GameObject& o, Vec2 p) {
        auto* target = world.service<AutomationTarget>();
        GameObject* hit = target ? target->objectAt(p) : nullptr;
        auto within = [](GameObject& inner, GameObject& outer) {
            for (Transform* t = &inner.transform(); t; t = t->parent())
                if (&t->gameObject() == &outer) return true;
            return false;
        };
        // Hitting a child of the control, such as a label on a button, or one of its ancestors
        // raises no warning.
        if (hit && (within(*hit, o) || within(o, *hit))) return;
        world.log().warning(
            fileName_ + ":" + std::to_string(a.line) + ": " + a.action + " " + a.args[0] +
            ": the pointer lands on " +
            (hit ? hit->path() + ", which covers " + o.path() : std::string("nothing that takes pointers")));
    };
    Input& in = world.input();
    if (a.action == "tap") {
        GameObject& o = object();
        Vec2 p = point(o);
        warnIfCovered(o, p);
        in.pushPointer({0, PointerPhase::Down, p});
        in.pushPointer({0, PointerPhase::Up, p});
    } else if (a.action == "press") {
        GameObject& o = object();
        Vec2 p = point(o);
        warnIfCovered(o, p);
        in.pushPointer({pointerFor(a.args[0]), PointerPhase::Down, p});
    } else if (a.action == "release") {
        // The pointer goes up where the control is now, which may differ from where it was pressed
        // if it has moved since.
        in.pushPointer({pointerFor(a.args[0]), PointerPhase::Up, point(object())});
    } else if (a.action == "drag") {
        Vec2 p = point(object());
        // The offset is relative to the control's point: from (100, 200), `drag PATH 50 0` moves
        // to and lifts at (150, 200), all within one call.
        Vec2 d(std::strtof(a.args[1].c_str(), nullptr), std::strtof(a.args[2].c_str(), nullptr));
        in.pushPointer({0, PointerPhase::Down, p});
        in.pushPointer({0, PointerPhase::Move, p + d});
        in.pushPointer({0, PointerPhase::Up, p + d});
    } else if (a.action == "slider" || a.action == "text") {
        // These two set the control through the automation service and send no pointer or key
        // events.
        GameObject& o = object();
        auto* target = world.service<AutomationTarget>();
        bool ok = target &&
                  (a.action == "slider" ? target->setSliderValue(o, std::strtof(a.args[1].c_str(), nullptr))
                                        : target->setText(o, a.args[1]));
        if (!ok)
            throw std::runtime_error(o.path() + " has no interactable " +
                                     (a.action == "slider" ? "slider" : "input field"));
    } else if (a.action == "key") {
        // With a window the key comes in as the keyboard's would: the window's own keys (F12's
        // screenshot, F11, F1) are read from the device's events, not from the input state.
        auto* keyboard = world.service<SdlInput>();
        if (!keyboard || !keyboard->pressKey(a.args[1], a.args[0] == "down"))
            in.setKey(a.args[1], a.args[0] == "down");
    } else if (a.action == "axis") {
        in.setAxisSource(a.args[0], "script", std::strtof(a.args[1].c_str(), nullptr));
    } else if (a.action == "call") {
        GameObject& o = object();
        auto dot = a.args[1].find('.');
        std::string typeName = a.args[1].substr(0, dot);
        std::string opName = a.args[1].substr(dot + 1);
        // GameObject has its own descriptor, kept apart from the types found by name.
        const TypeInfo* type =
            typeName == "GameObject" ? &world.types().gameObjectType() : world.types().find(typeName);
        if (!type) throw std::runtime_error("unknown type '" + typeName + "'");
        const OpInfo* op = type->op(opName);
        if (!op) throw std::runtime_error(typeName + " has no operation '" + opName + "'");
        // The operation takes an untyped pointer, so it must point at exactly what the type
        // describes: the object itself, or for a component the pointer fromComponent() gives.
        void* target = &o;
        if (type->isComponent) {
            Component* c = o.getComponent(typeName);
            if (!c) throw std::runtime_error(o.path() + " has no " + typeName);
            target = type->fromComponent(*c);
        }
        Value arg;
        // An object argument is a path and may be left out, in which case the operation receives a
        // default Value. Other kinds are parsed from text and must be present, unless the
        // operation takes none.
        if (op->arg == ArgKind::Object) {
            if (a.args.size() > 2) {
                GameObject* argObj = world.scene().find(a.args[2]);
                if (!argObj) throw std::runtime_error("no object at " + a.args[2]);
                arg = argObj->ref();
            }
        } else if (a.args.size() > 2) {
            arg = parseValue(a.args[2], op->arg);
        } else if (op->arg != ArgKind::None) {
            throw std::runtime_error(opName + " needs an argument that is " + toString(op->arg));
        }
        op->call(target, arg);
    } else if (a.action == "snapshot") {
        world.trace(TraceWriter::snapshot(world, object()));
    } else if (a.action == "quit") {
        world.requestQuit();
    }
}

} // namespace gw
