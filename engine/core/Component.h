#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace gw {

class Collider;
class GameObject;
class Time;
class Transform;
struct TypeInfo;
class World;
template <class T> class TypeBuilder;

/// Base of every behaviour attached to a scene object. Override the callbacks you need; the scene
/// calls them in the frame order of the engine.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and its object active in the hierarchy: the state in which callbacks run.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    bool isDestroyed() const { return destroyed_; }

    template <class T> T* getComponent() const;
    template <class T = Component> Ref<T> ref() const {
        return Ref<T>(self_.lock(), static_cast<T*>(const_cast<Component*>(this)));
    }
    std::weak_ptr<void> weakSelf() const { return self_; }

    /// The reflected type of this component (nullptr for types never registered).
    const TypeInfo* typeInfo() const { return type_; }

    /// The per-frame callbacks a type has (bits below). The scene keeps a list for each of them and
    /// calls only the components that override it, so that the thousands of props that never update
    /// cost nothing in a frame.
    static constexpr std::uint8_t kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4,
                                  kAllPhases = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase;
    template <class T> static constexpr std::uint8_t phasesOf();
    std::uint8_t phases() const { return phases_; }
    /// Registration number in the scene (creation order): lists of components kept elsewhere follow it.
    std::uint64_t sceneOrder() const { return order_; }

    // Life cycle. awake runs once, inside instantiation or at the first activation of the object.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// Before the first update of an enabled component.
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onDestroy() {}

    /// Starts a routine: it runs at once up to its first wait, then is resumed by the scene.
    /// It ends when it returns, when the object is deactivated or when the object is destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    /// Calls the reflected operation `opName` of this component after `delaySeconds` of scaled time
    /// (and then every `repeatSeconds` if positive). Unknown names are reported to the log at once.
    void invoke(const std::string& opName, float delaySeconds, float repeatSeconds = 0.0f);
    void cancelInvokes();
    void cancelInvoke(const std::string& opName);
    bool isInvoking(const std::string& opName) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr; // set once by the owning object, which outlives its components
    std::weak_ptr<void> self_;
    const TypeInfo* type_ = nullptr;
    // Registration number in the scene: the order of the per-frame callbacks.
    std::uint64_t order_ = 0;
    // Until the concrete type is known, every callback is assumed overridden.
    std::uint8_t phases_ = kAllPhases;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool tornDown_ = false;
};

/// A phase counts as overridden unless `&T::fn` is plainly Component's own: when it cannot be named
/// (overloads, an override that is not public) the component is called, as it always was.
template <class T> constexpr std::uint8_t Component::phasesOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Callback = void (Component::*)();
    std::uint8_t phases = 0;
    if constexpr (requires { &T::fixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Callback>) phases |= kFixedUpdatePhase;
    } else {
        phases |= kFixedUpdatePhase;
    }
    if constexpr (requires { &T::update; }) {
        if constexpr (!std::is_same_v<decltype(&T::update), Callback>) phases |= kUpdatePhase;
    } else {
        phases |= kUpdatePhase;
    }
    if constexpr (requires { &T::lateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Callback>) phases |= kLateUpdatePhase;
    } else {
        phases |= kLateUpdatePhase;
    }
    return phases;
}

} // namespace gw

// Components and objects use each other inline; the object's header completes this one.
#include "engine/core/GameObject.h"
