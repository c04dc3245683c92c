#pragma once
// How the player bot works one vehicle kind once its controls are up. The bot's level skill handles
// what every level shares (objective, engine start, outcome panels, the second chance) and hands the
// task itself to the skill of the level's kind, found through the kind registry.
namespace gw {

class LevelContext;
class World;

class VehicleSkill {
public:
    virtual ~VehicleSkill() = default;
    /// One frame of work while the level's controls are up and the game is not paused. The skill
    /// acts through the world's input, as a person's hands would.
    virtual void play(World& world, LevelContext& level) = 0;
    /// Hands off the controls: the pause panel or an outcome panel is up.
    virtual void letGo(World& world) = 0;
    /// A new level: forget the old one.
    virtual void reset(World& world) = 0;
};

} // namespace gw
