#pragma once
// The concrete mixer truck's working side: the chute swung by the panel's slider within its limits,
// the level's mixer animation before the slider is offered, the pour effects, and the moves that
// park the truck at its work place.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Animator;
class Mixer_UI;

class MixerController : public Component {
public:
    /// The one live mixer: the first created keeps the job, a later one removes its own object.
    static inline Ref<MixerController> instance;

    /// The chute, turned about its own up axis.
    Ref<GameObject> rotator;
    /// Plays the level's mixer animation; enabled only while it plays.
    Ref<Animator> mixerAnimator;
    Ref<GameObject> pourCementParticle;
    /// The chute's local yaw in degrees as the engine reads it (0 to 360).
    float currentRotatorVal = 0.0f;
    float rotatorSpeed = 12.0f;
    float rotatorMinLimit = 180.0f;
    float rotatorMaxLimit = 270.0f;
    Ref<GameObject> mixerBucket;
    Ref<GameObject> cementConcrete, asphaltConcrete;
    Ref<GameObject> particleHideTrigger;
    /// The bucket's sensor (tagged "Drill"), switched on once the bucket is let down.
    Ref<GameObject> bucketSensor;

    void MoveMixer();
    void SetMixerPosition();
    void StopMixer();
    void PlayAnimation();
    void StartPouringCement();
    void FillPit();
    Routine Delay();

    void awake() override;
    void start() override;
    void update() override;
    static void reflect(TypeBuilder<MixerController>& t);

private:
    void wirePourButtons();
    bool registered_ = false;
    Ref<Mixer_UI> wiredTo_;
};

} // namespace gw
