#pragma once
// The map camera: 0.25 s after its first frame it takes the level's player, then every frame it
// stands above the player at its own height, looking straight down and turned with the player's
// heading (never tilted).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class MiniMapController : public Component {
public:
    static inline Ref<MiniMapController> instance;

    Ref<GameObject> player;
    Vec3 newposition{0.0f};

    void ChangePlayer();
    void RevertStuf();

    void awake() override;
    void start() override;
    void update() override;
    static void reflect(TypeBuilder<MiniMapController>& t);
};

} // namespace gw
