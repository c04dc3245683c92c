#pragma once
// Keeps the round map off the machine in a task view. A task view frames the working machine where
// its camera puts it, which can be the corner the map stands in; while any part of the machine is
// under the map (with a margin), the map hides, and it shows again once the machine is clear or the
// chase camera is back. Lives on the map's canvas, which stays active.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Rect.h"

namespace gw {

class Camera;
template <class T> class TypeBuilder;

class MapClearOfMachine : public Component {
public:
    static void reflect(TypeBuilder<MapClearOfMachine>& t);

    /// The round map's frame: hidden and shown as a whole.
    Ref<GameObject> map;
    /// Screen pixels kept clear around the map.
    float margin = 16.0f;

    void lateUpdate() override;

    /// The box on screen (y up, as the UI measures) around every part of `machine` in front of
    /// `camera`; none when no part is. `screen` is the drawable size in pixels.
    static std::optional<Rect> machineOnScreen(const GameObject& machine, const Camera& camera, Vec2 screen);
    /// Whether the map must hide: a task view is on and the machine's box meets the map's (grown by
    /// `margin`).
    static bool covers(const Rect& mapRect, const std::optional<Rect>& machine, float margin);

private:
    Rect shownRect_;
    bool haveRect_ = false;
};

} // namespace gw
