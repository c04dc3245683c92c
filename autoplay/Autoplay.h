#pragma once

namespace gw {

class World;

/// Starts the player bot in `world`: from then on it plays whatever scene is loaded.
void installAutoplay(World& world);

} // namespace gw
