#pragma once
// What a UI control hears about one pointer: the mouse (one pointer) or a finger (one each).
// Positions are screen pixels with the origin at the lower-left corner and y pointing up, so a drag
// upwards has a positive delta.y. (Input's raw events are window pixels from the top-left; the UI
// turns them round once, when it takes them.)
#include "engine/core/Math.h"

namespace gw {

/// The mouse's pointer id, as engine/input numbers it; fingers and automation use other ids.
inline constexpr int kMousePointer = 0;

struct PointerEventData {
    int pointerId = kMousePointer;
    Vec2 position{0.0f};      // where the pointer is now
    Vec2 pressPosition{0.0f}; // where it went down
    Vec2 delta{0.0f};         // movement since the previous drag event (pixels)
};

} // namespace gw
