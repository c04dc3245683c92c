#pragma once
// The scene's task camera waits without a target, since the vehicle is built for the level. Kinds
// worked in place point it at their machine once the engine runs: at the machine's "OrbitTarget"
// child when it has one, else at the machine itself.
namespace gw {

class LevelContext;

void aimTaskCameraAtPlayer(LevelContext& level);

} // namespace gw
