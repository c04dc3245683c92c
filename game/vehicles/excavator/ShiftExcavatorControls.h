#pragma once
// One target zone of an excavator level's digging chain. When the bucket's tool collider (tagged
// "ExcavatorTrigger") reaches it, the zone hands over to the next zone and fires its callbacks. The
// zone registered last is the current one: it tells the panel which way the next push goes and the
// bucket whether stones leaving it now land at the drop spot. The last zone of a chain empties the
// bucket onto the drop pile.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class ShiftExcavatorControls : public Component {
public:
    /// The current zone.
    static inline Ref<ShiftExcavatorControls> instance;

    bool isUp = false;
    bool isLeft = false;
    bool pickNow = false;
    Ref<GameObject> pickableObject;
    Ref<GameObject> dropObject;
    Ref<GameObject> objectParticle;
    bool isDropNow = false;
    Ref<GameObject> nextTrigger;
    /// Time spent unloading; never reset, so the unloading runs its course once.
    float elapsedTime = 0.0f;
    static constexpr float duration = 2.0f;
    EventList onComplete;

    /// Shrinks the load in the bucket away while the drop pile grows.
    Routine ScaleObject();
    /// Starts the unloading routine from a level event: a chain whose last step hands over to a drop
    /// zone (where carried stones are tipped out) still shows its load going onto the pile.
    void StartScaleObject();
    /// Gives the load, the pile and the particles the level's mud look (levels with changeMaterial).
    void ChangeAssetsColor();

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    static void reflect(TypeBuilder<ShiftExcavatorControls>& t);
};

} // namespace gw
