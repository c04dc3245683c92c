#pragma once
// The bot's finger: it presses a control where a person would (through the same hit testing), lifts
// it on the next frame, then pauses a moment before the next press, as a person does.
#include <optional>

#include "engine/core/Math.h"

namespace gw {

class GameObject;
class World;

class BotFinger {
public:
    explicit BotFinger(int pointerId, double thinkSeconds = 0.4)
        : pointer_(pointerId), think_(thinkSeconds) {}

    /// Lifts a finger pressed in the previous frame; true when it did (that frame's touch is used up).
    bool lift(World& world);
    /// True once the pause after the last press is over.
    bool ready(const World& world) const;
    /// Presses the control if it is on screen; the lift follows next frame.
    void tap(World& world, GameObject& control);
    /// A new scene: forget any press and pause before the first one.
    void reset(const World& world);

private:
    int pointer_;
    double think_;
    std::optional<Vec2> down_;
    double nextAt_ = 0.0;
};

} // namespace gw
