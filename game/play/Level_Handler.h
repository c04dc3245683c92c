#pragma once
// The set-up component on a level's root: picks and places the level's vehicle when the level is
// spawned, holds the per-level settings the vehicles read, counts clearing work and advances the
// forklift's task markers.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Material;

class Level_Handler : public Component {
public:
    Ref<GameObject> spawnPoint;
    bool isBullHand = false;
    Ref<GameObject> mudParent;
    bool isMixerLeft = false;
    bool needBucket = false;
    bool cementConcrete = false;
    bool asphaltConcrete = false;
    std::string mixerAnimationName;
    bool adjustRope = false;
    float ropeValue = 0.0f;
    bool pickFromGround = true;
    bool pickFromTruck = false;
    bool pickandDropOnGround = false;
    bool showForkTutorial = false;
    int requiredNuOfTasks = 0;
    std::vector<Ref<GameObject>> tasks;
    bool changeMaterial = false;
    Ref<Material> mudMaterial;
    Ref<Material> mudParticleMaterial;
    int startControlID = 0;
    Ref<GameObject> cameraPos;
    Ref<GameObject> excavatorStopPos;
    bool isDropStones = false;
    float temp = 0.0f;
    int mudCleared = 0;
    int RequredMudToClear = 0;
    int numberOfpickedObjects = 0;
    int taskCounter = 0;

    void MudClear();
    void ReachToPick();
    void ChangeReSpawnPoint(GameObject* spawn);

    void awake() override;
    static void reflect(TypeBuilder<Level_Handler>& t);
};

} // namespace gw
