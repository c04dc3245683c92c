#pragma once
// A road-marking segment of a painting level: the painter's nozzle (tagged "Drill") passing over it
// fades it in to full colour within half a second and counts it as one piece of work, once. The
// segments of a level are the children of its Level_Handler's mudParent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Collider;

class RoadPainter : public Component {
public:
    float startTransparency = 0.0f;
    float targetTransparency = 1.0f;
    float fadeDuration = 0.5f;
    Color initialColor{1.0f};
    Ref<Collider> thisCollider;

    Routine FadeTransparency();

    void start() override;
    void onTriggerEnter(Collider& other) override;
    static void reflect(TypeBuilder<RoadPainter>& t);

private:
    void setAlpha(float alpha);
};

} // namespace gw
