#pragma once
// The bot's finger on an on-screen hold button: it goes down where the button is drawn and comes up
// at the same point, through the same pointer path a player's finger takes, so the panel sees a
// real press and release.
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace gw {

class GameObject;
class World;

class HeldButton {
public:
    explicit HeldButton(int pointer) : pointer_(pointer) {}

    /// Presses `button` unless it is the one held already (another held one is let go first).
    /// Does nothing when the button is not on screen.
    void hold(World& world, GameObject& button);
    /// Lifts the finger, if it is down.
    void release(World& world);

    bool holding() const { return at_.has_value(); }
    bool holding(const GameObject& button) const { return holding() && button_.get() == &button; }

private:
    int pointer_;
    Ref<GameObject> button_;
    std::optional<Vec2> at_;
};

} // namespace gw
