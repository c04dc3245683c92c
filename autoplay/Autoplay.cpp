/*
 * Routes scene loads and input frames to the skill that plays the current scene. The world owns
 * the Bot as a service, which keeps the raw pointers in both callbacks valid after installAutoplay
 * returns. SceneManager must already be installed, or skills are never told of loads.
 */
#include "autoplay/Autoplay.h"

#include <memory>

#include "autoplay/AutoplaySkill.h"
#include "engine/core/World.h"
#include "engine/platform/SceneManager.h"

namespace gw {

namespace {
struct Bot {
    explicit Bot(AutoplayMode mode)
        : frontEnd(mode == AutoplayMode::Everything ? makeFrontEndSkill() : nullptr),
          level(makeLevelSkill(mode == AutoplayMode::ShowMeHowOnly)) {}
    std::unique_ptr<AutoplaySkill> frontEnd;
    std::unique_ptr<AutoplaySkill> level;
    // Null for scenes 0 and 1 in ShowMeHowOnly mode, so callers test the result.
    AutoplaySkill* skillFor(int index) { return index <= 1 ? frontEnd.get() : level.get(); }
};
} // namespace

void installAutoplay(World& world, AutoplayMode mode) {
    auto bot = std::make_shared<Bot>(mode);
    world.setService(bot);
    auto* scenes = world.service<SceneManager>();
    if (scenes)
        scenes->onSceneLoaded([&world, raw = bot.get()](int index) {
            if (auto* s = raw->skillFor(index)) s->sceneLoaded(world, index);
        });
    world.addHook(Phase::Input, HookOrder::Automation, [&world, raw = bot.get()] {
        auto* sm = world.service<SceneManager>();
        // A negative index would otherwise select the front end.
        if (!sm || sm->activeSceneIndex() < 0) return;
        if (auto* s = raw->skillFor(sm->activeSceneIndex())) s->tick(world);
    });
}

} // namespace gw
