/*
 * Plays one controller state at a time on a game object. Each update adds scaled time, fires the
 * events it passed, then either takes one ready transition or writes the sampled tracks to the
 * object and those below it. These steps share data_, state_, time_ and the bool values; data_ is
 * null until load or setController provides a controller. Events call operations that may switch
 * state or hide the object, so both are checked again afterwards.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// Field writes from a track are plain values, never references; this context only collects what a
// field reader did not accept.
class TrackWriteContext : public DataContext {
public:
    explicit TrackWriteContext(const TypeRegistry& types) : types_(types) {}
    void error(const std::string& expected) override { problem = expected; }
    void push(const std::string&) override {}
    void pop() override {}
    GameObject* resolveObject(const std::string&) override { return nullptr; }
    PrefabRef resolvePrefab(const std::string&) override { return {}; }
    const TypeRegistry& types() const override { return types_; }
    std::string problem;

private:
    const TypeRegistry& types_;
};

// A width of 1 gives a bare number, not an array: (5, 0, 0, 0) becomes 5, but [5, 0] at width 2.
nlohmann::json toJson(const Vec4& v, int width) {
    if (width == 1) return v.x;
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < width; ++i)
        a.push_back(v[i]);
    return a;
}

} // namespace

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.name("Animator");
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
    t.field("unscaledTime", &Animator::unscaledTime);
    t.op("Play", &Animator::Play);
    t.op("SetTrue", &Animator::SetTrue);
    t.op("SetFalse", &Animator::SetFalse);
}

void registerAnimTypes(TypeRegistry& registry) {
    registry.add<Animator>();
}

// Tracks are applied every frame, so a missing object would otherwise fill the log. The whole text
// is the key, so another path still gets its own warning.
void Animator::warnOnce(const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    warned_.push_back(text);
    world().log().warning("Animator on " + gameObject().path() + ": " + text);
}

// Does nothing once data_ is set and leaves it null on failure, so callers test data_ afterwards
// instead of catching an error.
void Animator::load() {
    // A file that failed once is not read again (and not reported again) until the field changes.
    if (data_ || controller.empty() || controller == failedPath_) return;
    try {
        data_ = AnimationLibrary::of(world()).get(world(), controller);
    } catch (const AnimationDataError& e) {
        failedPath_ = controller;
        world().log().dataError("Animator on " + gameObject().path() + ": " + e.what());
    }
}

// Earlier warnings are forgotten so they can appear for the new controller, and reset drops a
// state index that belonged to the old one.
void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    data_ = std::move(c);
    warned_.clear();
    reset();
}

void Animator::awake() {
    load();
}

// Showing an object starts its animation over, from the default state and parameter values.
void Animator::onEnable() {
    reset();
}

// Without data this leaves no state (-1) and no values. Parameters are filled before enter, since
// an event at time 0 may already set one.
void Animator::reset() {
    values_.clear();
    state_ = -1;
    time_ = 0.0f;
    if (!data_) return;
    for (const auto& p : data_->parameters())
        values_.push_back(p.defaultValue);
    if (data_->defaultState() >= 0) enter(data_->defaultState());
}

const std::string& Animator::currentState() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return data_ && state_ >= 0 ? data_->states()[static_cast<std::size_t>(state_)].name : none;
}

float Animator::stateLength(const std::string& stateName) const {
    const int i = data_ ? data_->findState(stateName) : -1;
    return i < 0 ? 0.0f : data_->states()[static_cast<std::size_t>(i)].length;
}

void Animator::play(const std::string& stateName) {
    load();
    if (!data_) {
        warnOnce("Play(\"" + stateName + "\") without an animation controller");
        return;
    }
    const int i = data_->findState(stateName);
    if (i < 0) {
        warnOnce("no state \"" + stateName + "\" in " + data_->source());
        return;
    }
    if (values_.size() != data_->parameters().size())
        for (const auto& p : data_->parameters())
            values_.push_back(p.defaultValue);
    enter(i);
}

void Animator::setBool(const std::string& parameter, bool value) {
    load();
    const int i = data_ ? data_->findParameter(parameter) : -1;
    if (i < 0) {
        warnOnce("no bool parameter \"" + parameter + "\"" +
                 (data_ ? " in " + data_->source() : std::string()));
        return;
    }
    // values_ can still be empty before the first reset, so the defaults are filled in to make the
    // index valid. A value set here lasts until the next reset.
    if (values_.size() != data_->parameters().size()) {
        values_.clear();
        for (const auto& p : data_->parameters())
            values_.push_back(p.defaultValue);
    }
    values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::getBool(const std::string& parameter) const {
    const int i = data_ ? data_->findParameter(parameter) : -1;
    if (i < 0 || static_cast<std::size_t>(i) >= values_.size()) return false;
    return values_[static_cast<std::size_t>(i)];
}

// Shows the first frame at once instead of waiting for an update. If an event at time 0 switched
// state, apply works on the state that is current by then.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0.0f;
    // Events at the very start belong to this state's first frame.
    fireEvents(-1.0f, 0.0f);
    apply();
}

void Animator::update() {
    advance(unscaledTime ? time().unscaledDeltaTime() : time().deltaTime());
}

void Animator::advance(float seconds) {
    if (!data_ || state_ < 0) return;
    const auto& s = data_->states()[static_cast<std::size_t>(state_)];
    const float before = time_;
    // With a speed of 2 and a state speed of 0.5, a frame of 0.1 s adds 0.1 s. time_ is not
    // wrapped here; afterEnd and the event count rely on that.
    time_ += std::max(0.0f, seconds) * speed * s.speed;
    // Events come before transitions, so one that lies between the last frame and the state's end
    // still fires before the state is left.
    fireEvents(before, time_);
    if (state_ < 0 || !isActiveAndEnabled()) return; // an event may have hidden the object
    // The controller's order is the priority: the first ready transition wins. enter has already
    // applied the new state, hence the return without another apply.
    for (const auto& t : data_->transitions()) {
        if (!transitionReady(t)) continue;
        enter(data_->findState(t.to));
        return;
    }
    apply();
}

bool Animator::transitionReady(const AnimatorTransition& t) const {
    const auto& current = data_->states()[static_cast<std::size_t>(state_)];
    if (t.from == "*") {
        if (t.to == current.name) return false; // "any state" never re-enters the state it is in
    } else if (t.from != current.name) {
        return false;
    }
    // A looping state passes this check after its first cycle, because time_ keeps growing past
    // the length.
    if (t.afterEnd && time_ < current.length) return false;
    for (const auto& c : t.conditions)
        if (getBool(c.parameter) != c.value) return false;
    return true;
}

GameObject* Animator::target(const std::string& path) {
    if (path.empty()) return &gameObject();
    Transform* t = transform().find(path);
    if (!t) {
        warnOnce("no object \"" + path + "\" below it for the tracks of " + data_->source());
        return nullptr;
    }
    return &t->gameObject();
}

// The interval is open at `from` and closed at `to`, so an event exactly on a frame's time fires
// in that frame and not again in the next.
void Animator::fireEvents(float from, float to) {
    const auto state = data_->states()[static_cast<std::size_t>(state_)]; // copy: an event may switch state
    const int playing = state_;
    for (const auto& e : state.events) {
        // Every pass of the event's time inside (from, to]; a looping state passes it once per cycle.
        int passes = 0;
        if (!state.loop || state.length <= 0.0f) {
            passes = (e.time > from && e.time <= to) ? 1 : 0;
        } else {
            // Cycles k with from < e.time + k * length <= to.
            const float first = std::floor((from - e.time) / state.length) + 1.0f;
            // With length 2, an event at 0.5 and the interval (0.4, 4.6], first is 0 and last is
            // 2: three passes, at 0.5, 2.5 and 4.5.
            const float last = std::floor((to - e.time) / state.length);
            // Cycles below 0 do not count. On entry the interval is (-1, 0]; with length 0.5 an
            // event at 0 has first = -1 and last = 0, which would make 2 passes without the inner
            // max.
            passes = static_cast<int>(std::max(0.0f, last - std::max(first, 0.0f) + 1.0f));
        }
        for (int i = 0; i < passes; ++i) {
            // Looked up anew for each pass, since the operation called before may have changed the
            // objects.
            GameObject* obj = target(e.path);
            Component* c = obj ? obj->getComponent(e.component) : nullptr;
            const OpInfo* op = c && c->typeInfo() ? c->typeInfo()->op(e.op) : nullptr;
            if (!op) {
                warnOnce("event at " + std::to_string(e.time) + " s of \"" + state.name + "\" finds no " +
                         e.component + "." + e.op + (e.path.empty() ? "" : " on \"" + e.path + "\""));
                break;
            }
            try {
                op->call(c->typeInfo()->fromComponent(*c), e.arg);
            } catch (const std::exception& ex) {
                world().log().error("Animator on " + gameObject().path() + ": event " + e.component + "." +
                                    e.op + " failed: " + ex.what());
            }
            // The rest of the list belongs to a state that is no longer playing.
            if (state_ != playing) return;
        }
    }
}

void Animator::apply() {
    if (!data_ || state_ < 0) return;
    const auto& s = data_->states()[static_cast<std::size_t>(state_)];
    const float t = s.localTime(time_);
    for (const auto& track : s.tracks) {
        GameObject* obj = target(track.path);
        if (!obj) continue;
        const Vec4 v = track.sample(t);
        switch (track.property) {
        case TrackProperty::Position:
            obj->transform().setLocalPosition(Vec3(v));
            break;
        case TrackProperty::Rotation:
            obj->transform().setLocalEulerAngles(Vec3(v));
            break;
        case TrackProperty::Scale:
            obj->transform().setLocalScale(Vec3(v));
            break;
        case TrackProperty::Active:
            // setActive is called on a change only, not every frame while the key's value is held.
            if (obj->activeSelf() != (v.x >= 0.5f)) obj->setActive(v.x >= 0.5f);
            break;
        case TrackProperty::Color:
        case TrackProperty::Alpha:
        case TrackProperty::Field: {
            Component* c = nullptr;
            const FieldInfo* f = nullptr;
            // The first live component that matches wins; an empty component name accepts any type
            // that has the field.
            for (const auto& comp : obj->components()) {
                const TypeInfo* type = comp->typeInfo();
                if (!type || comp->isDestroyed()) continue;
                if (!track.component.empty() && type->name != track.component) continue;
                if ((f = type->field(track.field))) {
                    c = comp.get();
                    break;
                }
            }
            if (!c) {
                warnOnce("no " + (track.component.empty() ? std::string("component") : track.component) +
                         " with a field \"" + track.field + "\" on " + obj->path());
                continue;
            }
            void* target = c->typeInfo()->fromComponent(*c);
            nlohmann::json value;
            if (track.property == TrackProperty::Alpha) {
                // The whole colour is read, its fourth number replaced and the result written
                // back, so red, green and blue keep their current values.
                value = f->write(target, world().types());
                if (!value.is_array() || value.size() != 4) {
                    warnOnce("field \"" + track.field + "\" on " + obj->path() +
                             " is not a colour with alpha");
                    continue;
                }
                value[3] = v.x;
            } else if (f->typeName == std::string("bool")) {
                value = v.x >= 0.5f;
            } else {
                value = toJson(v, track.width);
            }
            TrackWriteContext ctx(world().types());
            f->read(target, value, ctx);
            if (!ctx.problem.empty())
                warnOnce("field \"" + track.field + "\" on " + obj->path() + " wants " + ctx.problem +
                         ", not what the track holds");
            break;
        }
        }
        if (!isActiveAndEnabled()) return; // an active track hid this very object
    }
}

} // namespace gw
