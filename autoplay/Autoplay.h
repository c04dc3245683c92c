#pragma once

namespace gw {

class World;

enum class AutoplayMode {
    /// The bot plays whatever scene is loaded (`--autoplay`).
    Everything,
    /// The bot plays only a level the player asked it to show ("SHOW ME HOW"), while the player
    /// has not taken over.
    ShowMeHowOnly,
};

/// Starts the player bot in `world`.
void installAutoplay(World& world, AutoplayMode mode = AutoplayMode::Everything);

} // namespace gw
