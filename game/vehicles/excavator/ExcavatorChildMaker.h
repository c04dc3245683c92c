#pragma once
// The bucket's catch: loose stones (tagged "Stones") that enter it ride along as children of the
// bucket, and stones leaving it while the current hand-over zone is the drop spot show the prepared
// pile of fake stones there, one stone every 0.1 s.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class ExcavatorChildMaker : public Component {
public:
    /// Parent of the fake stones at the drop spot; its children start hidden and show in order.
    Ref<GameObject> fakeStones;

    Routine SpawnFakeStones();
    /// The level names its drop spot's pile when the excavator parks there: the vehicle is built
    /// before the level, so its data cannot point at the level's objects.
    void SetFakeStones(GameObject* pile);

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void reflect(TypeBuilder<ExcavatorChildMaker>& t);
};

} // namespace gw
