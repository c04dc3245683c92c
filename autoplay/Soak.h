#pragma once
// The soak: on top of the player bot, a restless second player who pauses and resumes, switches the
// driving controls, drags across the screen, leans on the arrow keys and taps whatever control is on
// screen, at random moments drawn from a seed. Every run with the same seed does the same things, so
// a failure found by a seed can be replayed. On a tower-crane level it only pauses and resumes: the
// crane's hold buttons leave no room for a stray hand. The resident memory is logged every ten seconds.
namespace gw {

class World;

void installSoak(World& world, unsigned seed);

} // namespace gw
