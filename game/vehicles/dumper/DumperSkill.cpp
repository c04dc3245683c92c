#include "game/vehicles/dumper/DumperSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/RouteDriver.h"
#include "game/vehicles/dumper/Dumper_UI.h"

namespace gw {

namespace {

// The loaded dumper is six and a half metres long and two and a half wide: off the track, a route
// that bends round a pine or a boulder at the mesh's agent radius puts its flank on the trunk.
constexpr float kCornerClearance = 2.5f;

bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}
bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

class DumperSkill : public VehicleSkill {
public:
    DumperSkill() { driver_.setCornerClearance(kCornerClearance); }
    void play(World& world, LevelContext& context) override {
        Dumper_UI* panel = shown(context.panel(LevelPanel::machine))
                               ? context.panel(LevelPanel::machine)->getComponent<Dumper_UI>()
                               : nullptr;
        if (!panel) {
            release(world);
            GameObject* vehicle = context.playerObject();
            Level_Handler* level = context.levelModel();
            if (!vehicle || !level || !level->excavatorStopPos) return driver_.letGo(world);
            driver_.drive(world, *vehicle, context.playerController(),
                          level->excavatorStopPos->transform().position());
            return;
        }
        driver_.letGo(world);
        // The usable slider and the caption shown say which way to push.
        float push = shown(panel->sliderUpText) ? 1.0f : (shown(panel->sliderDownText) ? -1.0f : 0.0f);
        for (int i = 0; i < 2; ++i) {
            Slider* s = panel->slider(i);
            world.input().setAxisSource(Dumper_UI::kAxes[static_cast<std::size_t>(i)], "bot",
                                        s && s->interactable() ? push : 0.0f);
        }
    }
    void letGo(World& world) override {
        driver_.letGo(world);
        release(world);
    }
    void reset(World& world) override {
        driver_.reset();
        letGo(world);
    }

private:
    static void release(World& world) {
        for (const char* axis : Dumper_UI::kAxes)
            world.input().setAxisSource(axis, "bot", 0.0f);
    }
    RouteDriver driver_;
};

} // namespace

std::unique_ptr<VehicleSkill> makeDumperSkill() {
    return std::make_unique<DumperSkill>();
}

} // namespace gw
