#pragma once
// A pedestrian's reaction to whatever comes close: a reaction picture pops up above it for 3 s, it
// shouts when the player's vehicle is moving, and a walking pedestrian ("WCivilian") stops and plays
// its stop animation until the player is far enough away. While it reacts the pedestrian is
// "Untagged", so further contacts are ignored until the reaction is over.
//
// The reaction pictures are the colours the picture object's material takes (the world has no
// sprite renderer); the voices are clip names.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Animator;
class AudioSource;
class PathWalker;

class CiviliansHandler : public Component {
public:
    Ref<GameObject> impression;
    Ref<AudioSource> audioSource;
    std::vector<Color> impressionSprite;
    std::vector<std::string> voices;
    Ref<Animator> animator;
    Ref<PathWalker> pathWalker;
    Vec3 distance{0.0f};
    float sqrtDistance = 0.0f;
    bool nowMove = false;
    int random = 0;
    int randomVoice = 0;
    std::string civilianTag;

    Routine SpawnImpression();
    Routine RemoveImpression();

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void reflect(TypeBuilder<CiviliansHandler>& t);

private:
    bool playerMoving() const;
    void shout();
    void showImpression();
    std::minstd_rand rng_{std::random_device{}()};
};

} // namespace gw
