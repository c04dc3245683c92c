#pragma once
// Plays an animation controller on a scene object: one named state at a time, its keyframed tracks
// written to the object and its children every frame, bool parameters that drive the controller's
// transitions, and timed events that call operations (a sound cue, say).
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace gw {

class TypeRegistry;

class Animator : public Component {
public:
    static void reflect(TypeBuilder<Animator>& t);

    // Data fields.
    std::string controller;    ///< asset path of the controller ("anim/excavator_hand.json")
    float speed = 1.0f;        ///< multiplies every state's own speed
    bool unscaledTime = false; ///< runs on real time, so it still moves while the game is frozen

    /// Starts the named state from its beginning. An unknown name is reported and changes nothing.
    void play(const std::string& stateName);
    void setBool(const std::string& parameter, bool value);
    bool getBool(const std::string& parameter) const;

    /// Empty while no controller is loaded.
    const std::string& currentState() const;
    bool isInState(const std::string& stateName) const { return currentState() == stateName; }
    /// Seconds since the current state started (not wrapped for looping states).
    float stateTime() const { return time_; }
    /// Length of the named state in seconds (0 when there is no such state).
    float stateLength(const std::string& stateName) const;
    /// Plays the controller given in code instead of the `controller` file.
    void setController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* controllerData() const { return data_.get(); }

    // Operation names for event lists.
    void Play(std::string stateName) { play(stateName); }
    void SetTrue(std::string parameter) { setBool(parameter, true); }
    void SetFalse(std::string parameter) { setBool(parameter, false); }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void load();
    void reset();
    void enter(int state);
    void advance(float seconds);
    void apply();
    void fireEvents(float from, float to);
    bool transitionReady(const AnimatorTransition& t) const;
    GameObject* target(const std::string& path);
    void warnOnce(const std::string& text);

    std::shared_ptr<const AnimatorController> data_;
    std::vector<bool> values_;
    int state_ = -1;
    float time_ = 0.0f;
    std::vector<std::string> warned_;
    std::string failedPath_;
};

/// Registers Animator with the data layer.
void registerAnimTypes(TypeRegistry& registry);

} // namespace gw
