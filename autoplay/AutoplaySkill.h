#pragma once
// One thing the player bot knows how to play. Each frame the bot asks the skill for its scene to act:
// it looks at what is on screen and presses through the world's input like a person would.
#include <memory>

namespace gw {

class World;

class AutoplaySkill {
public:
    virtual ~AutoplaySkill() = default;
    /// Called once a frame (input phase) while the skill's scene is loaded.
    virtual void tick(World& world) = 0;
    /// Called when a new scene has loaded, so the skill can forget what it knew of the old one.
    virtual void sceneLoaded(World& world, int buildIndex) = 0;
};

/// Splash and menu (build indices 0 and 1): consent, mode, level list, newest unlocked level.
std::unique_ptr<AutoplaySkill> makeFrontEndSkill();
/// Gameplay scenes (2 and 3): objective, engine start, drive to the goal, second chance. With
/// `showMeHowOnly` it plays only a level run for it to show ("SHOW ME HOW"), until the player takes
/// over, and never leaves the level by its outcome panels.
std::unique_ptr<AutoplaySkill> makeLevelSkill(bool showMeHowOnly = false);

} // namespace gw
