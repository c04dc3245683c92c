#pragma once
// The sun: a directional light shining along its object's forward direction. The first active one is used.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gw {

class Light : public Component {
public:
    static void reflect(TypeBuilder<Light>& t);
    // Joins the renderer's lists while active and enabled (RenderRegistry).
    void onEnable() override;
    void onDisable() override;

    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
};

} // namespace gw
