#pragma once
// Shows and hides the frame-rate readout with a key (F3 unless the data says otherwise). The
// readout lives in its own overlay that survives scene loads, so it is there in every scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class AssetDatabase;
template <class T> class TypeBuilder;

class FrameRateToggle : public Component {
public:
    static void reflect(TypeBuilder<FrameRateToggle>& t);

    static constexpr const char* kOverlayPrefab = "prefabs/frontend/frame_rate.json";

    /// The object holding the readout (its FrameRate only runs while it is shown).
    Ref<GameObject> readout;
    std::string key = "f3";

    void update() override;
    void Toggle();

    /// Builds the overlay once for the whole run, ahead of the first scene.
    static GameObject& install(World& world, AssetDatabase& assets);
};

} // namespace gw
