/*
 * Plays the excavator for the bot in two phases, chosen afresh on each call by whether the machine
 * panel is showing. Without it the bot drives toward the level's stop pose; with it the bot pushes
 * the usable slider the way the visible caption says. Changing phase releases the controls of the
 * other one, so driving and digging input are not held together.
 */
#include "game/vehicles/excavator/ExcavatorSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/RouteDriver.h"
#include "game/vehicles/excavator/Excavator_UI.h"

namespace gw {

namespace {

bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}
bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

class ExcavatorSkill : public VehicleSkill {
public:
    void play(World& world, LevelContext& context) override {
        // A visible panel without an Excavator_UI component also gives null, and the bot then goes
        // on driving.
        Excavator_UI* panel = shown(context.panel(LevelPanel::machine))
                                  ? context.panel(LevelPanel::machine)->getComponent<Excavator_UI>()
                                  : nullptr;
        if (!panel) {
            // Zeroes the slider axes first, because a push set on an earlier call would otherwise
            // remain while the machine drives.
            releaseSliders(world);
            drive(world, context);
            return;
        }
        driver_.letGo(world);
        work(world, *panel);
    }
    void letGo(World& world) override {
        driver_.letGo(world);
        releaseSliders(world);
    }
    void reset(World& world) override {
        driver_.reset();
        letGo(world);
    }

private:
    // The work spot is the marked parking place of the level; the level parks the machine once it is
    // driven onto it.
    void drive(World& world, LevelContext& context) {
        GameObject* vehicle = context.playerObject();
        Level_Handler* level = context.levelModel();
        // Without a vehicle, level or stop pose there is nowhere to go, so the driving controls
        // are let go rather than left as they were.
        if (!vehicle || !level || !level->excavatorStopPos) return driver_.letGo(world);
        driver_.drive(world, *vehicle, context.playerController(),
                      level->excavatorStopPos->transform().position());
    }

    // Reads what the panel shows: the one slider that takes a push, and the caption of the way to push.
    void work(World& world, Excavator_UI& panel) {
        // Stays -1 when no slider takes a push, and then all four axes get 0. If several did, the
        // last would win.
        int active = -1;
        for (int i = 0; i < 4; ++i)
            if (Slider* s = panel.slider(i); s && s->interactable()) active = i;
        float push = 0.0f;
        // Slider 0 is the turntable, with left and right captions; the other three share the up
        // and down ones. No caption means no push.
        if (active == 0)
            push = shown(panel.sliderLeftText) ? -1.0f : (shown(panel.sliderRightText) ? 1.0f : 0.0f);
        else if (active > 0)
            push = shown(panel.sliderUpText) ? 1.0f : (shown(panel.sliderDownText) ? -1.0f : 0.0f);
        // All four axes are written each time, so a slider that has just lost its turn goes back
        // to 0. With slider 2 active and the up caption shown, they get 0, 0, 1, 0.
        for (int i = 0; i < 4; ++i)
            world.input().setAxisSource(Excavator_UI::kAxes[static_cast<std::size_t>(i)], "bot",
                                        i == active ? push : 0.0f);
    }

    static void releaseSliders(World& world) {
        for (const char* axis : Excavator_UI::kAxes)
            world.input().setAxisSource(axis, "bot", 0.0f);
    }

    RouteDriver driver_;
};

} // namespace

std::unique_ptr<VehicleSkill> makeExcavatorSkill() {
    return std::make_unique<ExcavatorSkill>();
}

} // namespace gw
