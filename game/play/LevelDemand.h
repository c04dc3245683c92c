#pragma once
// What a level asks of the player beside its time: the steps of its task (the kind counts them:
// piles, marks, forms, pallets, hook moves, gates), the tightest zone it must be worked in, and how
// far the vehicle travels while the countdown runs. GameManager puts one on every spawned level; when
// the level completes it writes the figures to the trace as a "levelDemand" event, which the bot's
// level tests keep beside the bot's time for `--list-levels` and scripts/level_times.py.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gw {

class GameManager;
class GameObject;
template <class T> class TypeBuilder;

class LevelDemand : public Component {
public:
    /// Steps of the level's task, at least 1.
    int steps = 1;
    /// The narrower ground side of the level's smallest trigger zone, in metres (0: the level has none).
    float tightestZone = 0.0f;
    /// Ground distance the player's vehicle has covered while the countdown ran.
    float routeMetres = 0.0f;

    static void reflect(TypeBuilder<LevelDemand>& t);

    void start() override;
    void update() override;

    /// The steps the level's kind counts in it, or the level's own counters when the kind counts none.
    static int stepsOf(const GameManager& gm);
    /// The narrower ground side of the smallest trigger box under `level` (inactive ones too: a zone
    /// shown later in the level is still one to hit), or 0 when there is none.
    static float tightestZoneUnder(const GameObject& level);

private:
    bool reported_ = false;
    bool hasLast_ = false;
    Vec3 last_{};
};

} // namespace gw
