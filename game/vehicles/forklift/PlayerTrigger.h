#pragma once
// The forklift's task flow: entering a pick-up or drop zone parks the forklift at the zone, swaps
// the chase camera for the fork camera and the driving controls for the fork lever; once the lever
// has done its part the forklift rolls the last units by itself, and every arrival counts one step
// of the level's task.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "game/vehicles/forklift/STOPFOR.h"

namespace gw {

class AutoRotate;
class ChaseCamera;
class Level_Handler;
class Rigidbody;

class PlayerTrigger : public Component {
public:
    /// The first forklift created; a destroyed one counts as none.
    static inline Ref<PlayerTrigger> Instance;

    Ref<GameObject> upSlidingOnBoarding, downSlidingOnBoarding;
    Ref<ChaseCamera> chaseCamera;
    Ref<GameObject> forkCamera;
    Ref<GameObject> forkLifter;
    Ref<GameObject> forkTargetCam;
    STOPFOR stopFor = STOPFOR::none;
    bool moveAhead = false;
    std::vector<Ref<AutoRotate>> moveTyres;
    Ref<GameObject> camTargetTransform;
    Ref<GameObject> pickedobject;
    Ref<GameObject> triggeredobject;
    float lerpSpeed = 3.0f;
    int upOnceCounter = 0;
    Vec3 targetPos{0.0f};
    Ref<Rigidbody> rb;
    bool upOnce = false;
    bool lerpCam = false;
    bool pick2ndObject = false;

    /// The picked load rides on the forks.
    bool carriesLoad() const;

    void MoveFork();
    void LerpCamera();
    void TaskCompleted();
    void EnableMoving();
    void DropObject();
    void pickObject();
    Routine StopFolker(Ref<GameObject> pickTransform);
    void ShowMobileControl(bool isMobileControl);
    void ShowChaseCamera(bool isChaseCamera);
    Routine EnableCam(bool isChaseCamera);
    void UpSlideOnBoarding();
    void DownSlideOnBoarding();
    void DisableOnBoarding();
    void EnableOnBoarding();

    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    static void reflect(TypeBuilder<PlayerTrigger>& t);

private:
    static Level_Handler* level();
    static bool tutorial();
    void setDrag(float drag);
    void spinTyres(bool on);
};

} // namespace gw
