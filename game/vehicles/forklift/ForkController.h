#pragma once
// The fork lever: a spring-loaded slider (neutral in the middle) that raises and lowers the fork
// carriage, applies the level's height thresholds and tells the forklift's task flow when a lift or a
// lowering is done. The "ForkLever" axis of the key map (keys or a stick) works the same lever. It
// rides on the forklift and listens to the lever of the fork panel, which is built before the vehicle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class AutoRotate;
class Slider;

class ForkController : public Component {
public:
    Ref<Slider> forkSlider;
    Ref<GameObject> forkPickAndDrop;
    std::vector<Ref<AutoRotate>> forkTyres;
    float ypos = 0.0f;
    float moveSpeed = 0.0f;
    float lerpSpeed = 15.0f;
    float upTH = 0.0f;
    float dropTH = 0.0f;
    bool resetSlider = false;

    void Check();
    void OnSliderChange();
    void PointDown();
    void PointUp();

    void awake() override;
    void start() override;
    void update() override;
    static void reflect(TypeBuilder<ForkController>& t);

    static constexpr float kLowest = -0.6f;
    static constexpr float kHighest = 2.5f;
    static constexpr float kTruckLoadLowest = 1.5f;

private:
    void readLeverKeys();
    void turnTyres();
    bool keysHeld_ = false;
};

} // namespace gw
