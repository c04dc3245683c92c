/*
 * Connects the bot to a world: the index of the loaded scene picks one of two skills, which is
 * told of the load and then ticked each frame in the input phase.
 */
#include "autoplay/Autoplay.h"

#include <memory>

#include "autoplay/AutoplaySkill.h"
#include "engine/core/World.h"
#include "engine/platform/SceneManager.h"

namespace gw {

namespace {
struct Bot {
    std::unique_ptr<AutoplaySkill> frontEnd = makeFrontEndSkill();
    std::unique_ptr<AutoplaySkill> level = makeLevelSkill();
    AutoplaySkill* skillFor(int index) { return index <= 1 ? frontEnd.get() : level.get(); }
};
} // namespace

void installAutoplay(World& world) {
    auto bot = std::make_shared<Bot>();
    world.setService(bot);
    // A SceneManager has to be in the world by now, or the skills are never told of a load.
    auto* scenes = world.service<SceneManager>();
    if (scenes)
        scenes->onSceneLoaded([&world, raw = bot.get()](int index) {
            if (auto* s = raw->skillFor(index)) s->sceneLoaded(world, index);
        });
    world.addHook(Phase::Input, [&world, raw = bot.get()] {
        auto* sm = world.service<SceneManager>();
        if (!sm || sm->activeSceneIndex() < 0) return;
        if (auto* s = raw->skillFor(sm->activeSceneIndex())) s->tick(world);
    });
}

} // namespace gw
