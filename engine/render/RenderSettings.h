#pragma once
// Ambient light, sky colours and fog of the scene; the first active one is used, defaults otherwise.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gw {

class RenderSettings : public Component {
public:
    static void reflect(TypeBuilder<RenderSettings>& t);
    // Joins the renderer's lists while active and enabled (RenderRegistry).
    void onEnable() override;
    void onDisable() override;

    Color ambientSkyColor{0.42f, 0.46f, 0.55f, 1.0f};
    Color ambientGroundColor{0.25f, 0.23f, 0.2f, 1.0f};
    Color skyTopColor{0.25f, 0.45f, 0.8f, 1.0f};
    Color skyHorizonColor{0.7f, 0.8f, 0.9f, 1.0f};
    Color groundColor{0.35f, 0.33f, 0.3f, 1.0f};
    bool fog = true;
    Color fogColor{0.7f, 0.8f, 0.9f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 300.0f;
};

} // namespace gw
