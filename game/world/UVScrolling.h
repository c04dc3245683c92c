#pragma once
// Scrolls the own material's texture with game time: tracks, belts, flowing road paint. With a vehicle
// set, the texture holds still while that vehicle crawls slower than 1 and jumps to the offset of the
// current time when it moves again (the offset is a function of time, not a sum of steps).
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Material;
class VehicleController;

class UVScrolling : public Component {
public:
    float ScrollX = 0.0f;
    float ScrollY = 0.5f;
    Ref<VehicleController> excavator;
    float OffSetX = 0.0f;
    float OffSetY = 0.0f;
    Ref<Material> render;

    void awake() override;
    void update() override;
    static void reflect(TypeBuilder<UVScrolling>& t);
};

} // namespace gw
