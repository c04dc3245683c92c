/*
 * Holds the input state of a frame: keys held, keys that went down or up, named axes and queued
 * pointer events. setKey turns raw reports into edges that last until beginFrame, so beginFrame
 * has to run before the new frame's events are fed in. Key names are compared in lower case.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace gw {

std::string Input::normaliseKey(std::string_view name) {
    std::string k(name);
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

void Input::setKey(std::string_view name, bool down) {
    std::string k = normaliseKey(name);
    bool was = held_.count(k) > 0;
    // Only a change of state makes an edge, so a repeated down is ignored. A key pressed and
    // released within one frame reads down and up but not held.
    if (down && !was) {
        held_.insert(k);
        down_.insert(k);
    } else if (!down && was) {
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

float Input::axis(std::string_view name) const {
    float v = 0.0f;
    auto key = [&](const char* k) { return held_.count(k) > 0 ? 1.0f : 0.0f; };
    // Right and D together count as 1, so adding Left gives 0, not 1.
    if (name == "Horizontal")
        v = std::clamp(key("right") + key("d"), 0.0f, 1.0f) - std::clamp(key("left") + key("a"), 0.0f, 1.0f);
    if (name == "Vertical")
        v = std::clamp(key("up") + key("w"), 0.0f, 1.0f) - std::clamp(key("down") + key("s"), 0.0f, 1.0f);
    auto it = axisSources_.find(std::string(name));
    if (it != axisSources_.end())
        for (const auto& [source, value] : it->second)
            v += value;
    return std::clamp(v, -1.0f, 1.0f);
}

void Input::setAxisSource(std::string_view axisName, std::string_view source, float value) {
    auto& sources = axisSources_[std::string(axisName)];
    // A source at 0 is dropped, so the list holds just the ones that push.
    if (value == 0.0f)
        sources.erase(std::string(source));
    else
        sources[std::string(source)] = value;
}

std::vector<PointerEvent> Input::takePointerEvents() {
    std::vector<PointerEvent> out;
    out.swap(pointerQueue_);
    return out;
}

void Input::beginFrame() {
    down_.clear();
    up_.clear();
}

} // namespace gw
