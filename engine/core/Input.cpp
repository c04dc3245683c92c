/*
 * Turns changes to keys, pointers, the wheel and axis sources into state that can be polled during
 * a frame. Key changes pass through setKey into a held set and the went-down and went-up sets;
 * buttons and unramped axes are worked out from those sets at the moment they are asked for.
 * beginFrame has to run before the frame's input is fed in, since it wipes what the last frame
 * reported, and advanceAxes after the keys are set, since it moves ramped axes towards whatever is
 * held then.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace gw {

std::string Input::normaliseKey(std::string_view name) {
    std::string k(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

void Input::setKey(std::string_view name, bool down) {
    std::string k = normaliseKey(name);
    bool was = held_.count(k) > 0;
    if (down) {
        lateRelease_.erase(k); // pressed again before its late release: it is simply held
        if (!was) {
            held_.insert(k);
            down_.insert(k);
            ++playerActions_;
            lastDevice_ = k.rfind(kGamepadKeyPrefix, 0) == 0 ? InputDevice::Gamepad : InputDevice::Keyboard;
        }
    } else if (was && down_.count(k)) {
        // Down and up both in frame N: the 2 drops to 1 in the beginFrame of N+1, so the key stays
        // held through that frame, and to 0 in that of N+2, which reports it as up.
        lateRelease_[k] = 2;
    } else if (was && !lateRelease_.count(k)) {
        // Reached only with no late release pending; a repeated release during the wait changes
        // nothing, so the countdown runs its course.
        held_.erase(k);
        up_.insert(k);
    }
}

bool Input::getKey(std::string_view name) const {
    return held_.count(normaliseKey(name)) > 0;
}
bool Input::getKeyDown(std::string_view name) const {
    return down_.count(normaliseKey(name)) > 0;
}
bool Input::getKeyUp(std::string_view name) const {
    return up_.count(normaliseKey(name)) > 0;
}

std::vector<std::string> Input::keysPressed() const {
    std::vector<std::string> keys(down_.begin(), down_.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

float Input::axis(std::string_view name) const {
    float v = 0.0f;
    // A ramped axis reads the value advanceAxes has moved; an unramped one reads the held keys
    // directly. Sources are added before the clamp, so +1 from the keys and -0.4 from a stick give
    // 0.6.
    if (auto keys = axisKeys_.find(std::string(name)); keys != axisKeys_.end())
        v = keys->second.ramp.sensitivity > 0.0f ? keys->second.value : keysTarget(keys->second);
    auto it = axisSources_.find(std::string(name));
    if (it != axisSources_.end())
        for (const auto& [source, value] : it->second)
            v += value;
    return std::clamp(v, -1.0f, 1.0f);
}

void Input::setAxisSource(std::string_view axisName, std::string_view source, float value) {
    auto& sources = axisSources_[std::string(axisName)];
    if (source != "bot") {
        auto was = sources.find(std::string(source));
        const float before = was == sources.end() ? 0.0f : was->second;
        // Counts the crossing, not the position: going from 0.3 to 0.6 is one action, from 0.6 on
        // to 0.9 none.
        if (std::abs(value) > 0.5f && std::abs(before) <= 0.5f) ++playerActions_;
    }
    if (value == 0.0f)
        sources.erase(std::string(source));
    else
        sources[std::string(source)] = value;
    // A stick pushed well over (not a resting drift) is the pad in use.
    if (source.rfind("gamepad", 0) == 0 && (value > 0.5f || value < -0.5f))
        lastDevice_ = InputDevice::Gamepad;
}

std::unordered_map<std::string, Input::AxisKeys> Input::defaultAxisKeys() {
    return {{"Horizontal", {{"left", "a"}, {"right", "d"}}}, {"Vertical", {{"down", "s"}, {"up", "w"}}}};
}

float Input::keysTarget(const AxisKeys& keys) const {
    return (anyHeld(keys.positive) ? 1.0f : 0.0f) - (anyHeld(keys.negative) ? 1.0f : 0.0f);
}

void Input::setAxisRamp(std::string_view axisName, AxisRamp ramp) {
    AxisKeys& keys = axisKeys_[std::string(axisName)];
    // NaN, infinite and negative rates all become 0, so a step in advanceAxes cannot lead away
    // from its target.
    keys.ramp.sensitivity = std::isfinite(ramp.sensitivity) ? std::max(ramp.sensitivity, 0.0f) : 0.0f;
    keys.ramp.gravity = std::isfinite(ramp.gravity) ? std::max(ramp.gravity, 0.0f) : 0.0f;
    keys.ramp.snap = ramp.snap;
}

void Input::advanceAxes(float seconds) {
    if (!(seconds > 0.0f)) return; // paused (or a bad clock): the keys' values hold
    for (auto& [name, keys] : axisKeys_) {
        if (keys.ramp.sensitivity <= 0.0f) continue;
        const float target = keysTarget(keys);
        float& v = keys.value;
        if (target == 0.0f) {
            // Key values stay within -1 to 1, so without gravity a step of 2 reaches centre from
            // anywhere in one call. Opposite keys held together also give target 0 and end up
            // here.
            const float step = keys.ramp.gravity > 0.0f ? keys.ramp.gravity * seconds : 2.0f;
            v = v > 0.0f ? std::max(v - step, 0.0f) : std::min(v + step, 0.0f);
            continue;
        }
        if (keys.ramp.snap && v * target < 0.0f) v = 0.0f;
        const float step = keys.ramp.sensitivity * seconds;
        // At sensitivity 3 and 0.1 s, a value of 0.8 with the other direction pressed becomes 0.5,
        // or -0.3 with snap, which has zeroed it first. The min and max stop a long step at the
        // target.
        v = target > v ? std::min(v + step, target) : std::max(v - step, target);
    }
}

bool Input::anyHeld(const std::vector<std::string>& keys) const {
    for (const auto& k : keys)
        if (held_.count(k)) return true;
    return false;
}

void Input::setAxisKeys(std::string_view axisName, std::vector<std::string> negative,
                        std::vector<std::string> positive) {
    // Normalised on storing because anyHeld looks the names up in held_ exactly as they are.
    for (auto& k : negative)
        k = normaliseKey(k);
    for (auto& k : positive)
        k = normaliseKey(k);
    AxisKeys& keys = axisKeys_[std::string(axisName)];
    keys.negative = std::move(negative);
    keys.positive = std::move(positive);
}

void Input::setAxisWheel(std::string_view axisName, bool wheel) {
    if (wheel)
        wheelAxes_.insert(std::string(axisName));
    else
        wheelAxes_.erase(std::string(axisName));
}

float Input::axisSteps(std::string_view name) const {
    return wheelAxes_.count(std::string(name)) ? wheel_ : 0.0f;
}

void Input::setButtonKeys(std::string_view button, std::vector<std::string> keys) {
    for (auto& k : keys)
        k = normaliseKey(k);
    buttonKeys_[std::string(button)] = std::move(keys);
}

bool Input::getButton(std::string_view button) const {
    auto it = buttonKeys_.find(std::string(button));
    return it != buttonKeys_.end() && anyHeld(it->second);
}

bool Input::getButtonDown(std::string_view button) const {
    auto it = buttonKeys_.find(std::string(button));
    if (it == buttonKeys_.end()) return false;
    // Down this frame: one of its keys went down and no other of them was already held before.
    bool wentDown = false, heldBefore = false;
    for (const auto& k : it->second) {
        if (down_.count(k))
            wentDown = true;
        else if (held_.count(k))
            heldBefore = true;
    }
    // Pressing a second key of a button that is already held is no new press, while two keys going
    // down in the same frame make one.
    return wentDown && !heldBefore;
}

bool Input::getButtonUp(std::string_view button) const {
    auto it = buttonKeys_.find(std::string(button));
    if (it == buttonKeys_.end()) return false;
    bool wentUp = false;
    for (const auto& k : it->second)
        if (up_.count(k)) wentUp = true;
    return wentUp && !anyHeld(it->second);
}

std::vector<PointerEvent> Input::takePointerEvents() {
    std::vector<PointerEvent> out;
    // The swap leaves the queue empty, so a second call gets only events pushed since; beginFrame
    // does not clear it.
    out.swap(pointerQueue_);
    return out;
}

void Input::pushPointer(PointerEvent e) {
    if (e.phase == PointerPhase::Down && e.pointerId >= 0)
        lastDevice_ = e.pointerId == 0 ? InputDevice::Mouse : InputDevice::Touch;
    if (e.phase == PointerPhase::Down && e.pointerId >= 0 && !isBotPointer(e.pointerId)) ++playerActions_;
    if (e.pointerId == 0) {
        if (e.phase == PointerPhase::Down) primaryDown_ = true;
        if (e.phase == PointerPhase::Up) primaryUp_ = true;
    } else if (e.phase == PointerPhase::Down) {
        // Tested before the insert below, or the set would never be empty. If fingers 1 and 2 are
        // down and 1 lifts, 2 does not take over, and a finger 3 becomes primary only if 2 has
        // lifted too.
        if (touchesHeld_.empty()) {
            primaryTouch_ = e.pointerId;
            primaryDown_ = true;
        }
        touchesHeld_.insert(e.pointerId);
    } else if (e.phase == PointerPhase::Up) {
        touchesHeld_.erase(e.pointerId);
        if (e.pointerId == primaryTouch_) {
            primaryTouch_ = -1;
            primaryUp_ = true;
        }
    }
    pointerQueue_.push_back(e);
}

void Input::beginFrame() {
    // Cleared before the loop, which adds this frame's late releases to up_.
    down_.clear();
    up_.clear();
    for (auto it = lateRelease_.begin(); it != lateRelease_.end();) {
        if (--it->second > 0) {
            ++it;
            continue;
        }
        // The key string lives in the map entry, so both sets are updated before the entry is
        // erased.
        held_.erase(it->first);
        up_.insert(it->first);
        it = lateRelease_.erase(it);
    }
    primaryDown_ = primaryUp_ = false;
    wheel_ = 0.0f;
}

} // namespace gw
