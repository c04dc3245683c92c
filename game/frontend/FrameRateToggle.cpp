/*
 * Polls one key in every update and flips the active flag of the readout object; the key press and
 * the operation offered to data share the same Toggle. The static install creates the overlay and
 * marks it to outlive scene loads.
 */
#include "game/frontend/FrameRateToggle.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace gw {

void FrameRateToggle::reflect(TypeBuilder<FrameRateToggle>& t) {
    t.name("FrameRateToggle");
    t.field("readout", &FrameRateToggle::readout);
    t.field("key", &FrameRateToggle::key);
    t.op("Toggle", &FrameRateToggle::Toggle);
}

void FrameRateToggle::update() {
    if (world().input().getKeyDown(key)) Toggle();
}

void FrameRateToggle::Toggle() {
    if (readout) readout->setActive(!readout->activeSelf());
}

GameObject& FrameRateToggle::install(World& world, AssetDatabase& assets) {
    GameObject& overlay = assets.instantiate(world, kOverlayPrefab);
    overlay.markDontDestroyOnLoad();
    return overlay;
}

} // namespace gw
