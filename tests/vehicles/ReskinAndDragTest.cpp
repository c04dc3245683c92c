// The mud re-skin of a level that asks for it, and the panel's drag area turning the task camera.
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/camera/CameraOrbit.h"
#include "game/vehicles/excavator/ExcavatorController.h"
#include "game/vehicles/excavator/ExcavatorMobileDrag.h"
#include "game/vehicles/excavator/ShiftExcavatorControls.h"
#include "tests/vehicles/RigFixture.h"

namespace gw::test {
namespace {

// Checks two pieces of vehicle behaviour on small scenes built in code. SetUp wires a manager, a
// level with two mud materials and an active zone pointing at three groups of renderers;
// startExcavator then adds a machine and steps the world, and the test reads which material each
// renderer got. The drag test needs none of that: it sends a pointer event straight to the drag
// area and measures how far the camera's angles moved.
class ReskinTest : public RigFixture {
protected:
    Level_Handler* level = nullptr;
    Material* mud = nullptr;
    Material* mudParticle = nullptr;
    ShiftExcavatorControls* zone = nullptr;
    std::vector<MeshRenderer*> looks; // load child 0, pile children 0..2, particle child 0

    void SetUp() override {
        RigFixture::SetUp();
        GameObject& control = make("GameManager");
        GameManager& gm = control.addComponent<GameManager>();
        // The manager's object stays inactive in this fixture, so Instance is set by hand for code
        // that looks the manager up.
        GameManager::Instance = gm.ref<GameManager>();
        GameObject& root = make("Level");
        level = &root.addComponent<Level_Handler>();
        gm.currentLevelModel = level->ref<Level_Handler>();
        GameObject& m = make("mud");
        mud = &m.addComponent<Material>();
        mudParticle = &make("mudDust").addComponent<Material>();
        level->mudMaterial = mud->ref<Material>();
        level->mudParticleMaterial = mudParticle->ref<Material>();

        // Each renderer sits on a child, not on the object the zone is given, so the re-skin has
        // to look below it. The order of the calls fixes the indexes in looks.
        auto withLooks = [this](const char* name, int children) {
            GameObject& o = make(name);
            for (int i = 0; i < children; ++i)
                looks.push_back(&make(name + std::to_string(i), &o).addComponent<MeshRenderer>());
            return &o;
        };
        GameObject* load = withLooks("load", 1);
        GameObject* pile = withLooks("pile", 3);
        GameObject* dust = withLooks("dust", 1);
        GameObject& z = make("zone");
        zone = &z.addComponent<ShiftExcavatorControls>();
        zone->pickableObject = load->ref();
        zone->dropObject = pile->ref();
        zone->objectParticle = dust->ref();
        z.setActive(true);
    }
    void startExcavator() {
        GameObject& machine = make("excavator");
        machine.addComponent<ExcavatorController>();
        machine.setActive(true);
        step();
    }
};

TEST_F(ReskinTest, TheExcavatorsFirstFrameReskinsOnlyWhenTheLevelAsks) {
    level->changeMaterial = false;
    startExcavator();
    for (MeshRenderer* r : looks)
        EXPECT_FALSE(r->material);

    // The first machine has used up its first frame, so the flag is tried on a second one with the
    // same renderers.
    level->changeMaterial = true;
    startExcavator();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(looks[i]->material.get(), mud) << i;
    EXPECT_EQ(looks[4]->material.get(), mudParticle);
}

class DragTest : public RigFixture {};

TEST_F(DragTest, ADragOnThePanelsFreeAreaTurnsTheTaskCamera) {
    GameObject& target = make("target");
    target.setActive(true);
    GameObject& cam = make("craneCamera");
    auto& orbit = cam.addComponent<CameraOrbit>();
    orbit.target = target.ref();
    cam.setActive(true);
    GameObject& area = make("ExcavatorMobileDrag");
    auto& drag = area.addComponent<ExcavatorMobileDrag>();
    area.setActive(true);
    step();
    float x0 = orbit.x, y0 = orbit.y;
    PointerEventData e;
    e.delta = {200, -50};
    drag.onDrag(e);
    // A quarter of the sideways drag: 200 * 0.25 = 50. The vertical part is scaled by 0.12 and
    // reversed, so -50 gives +6.
    EXPECT_NEAR(orbit.x - x0, 50.0f, 1e-4f);
    EXPECT_NEAR(orbit.y - y0, 6.0f, 1e-4f);
    // Without an orbit camera in the scene a drag is harmless.
    CameraOrbit::instance = {};
    // The orbit object still exists, so a drag that reached it would take the difference to 100.
    // Staying at 50 shows that the area finds the camera through the static instance.
    drag.onDrag(e);
    EXPECT_NEAR(orbit.x - x0, 50.0f, 1e-4f);
}

} // namespace
} // namespace gw::test
