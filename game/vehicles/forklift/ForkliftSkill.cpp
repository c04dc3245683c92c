#include "game/vehicles/forklift/ForkliftSkill.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/RouteDriver.h"
#include "game/vehicles/forklift/PlayerTrigger.h"

namespace gw {

namespace {

bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

class ForkliftSkill : public VehicleSkill {
public:
    void play(World& world, LevelContext& context) override {
        PlayerTrigger* flow = PlayerTrigger::Instance.get();
        if (shown(context.panel(LevelPanel::machine)) && flow) {
            driver_.letGo(world);
            // Down to slide under a load or set one down, up to lift one; hands off while the
            // forklift rolls by itself. The handling step stands in for what a person reads off the
            // forks and the hint arrows.
            float lever = 0.0f;
            if (!flow->moveAhead) {
                switch (flow->stopFor) {
                case STOPFOR::pick:
                case STOPFOR::drop:
                    lever = -1.0f;
                    break;
                case STOPFOR::up:
                case STOPFOR::pickFromTruck:
                    lever = 1.0f;
                    break;
                default:
                    break;
                }
            }
            world.input().setAxisSource("ForkLever", "bot", lever);
            return;
        }
        world.input().setAxisSource("ForkLever", "bot", 0.0f);
        GameObject* vehicle = context.playerObject();
        // The zone markers are what the player is shown; the bot finds them by their tags.
        // A load on the forks goes to the drop zone, as a person sees it riding there.
        GameObject* zone = nextZone(world, flow && flow->carriesLoad() ? "Drop" : "Pick");
        if (!vehicle || !zone) return driver_.letGo(world);
        driver_.drive(world, *vehicle, context.playerController(), zone->transform().position());
    }
    void letGo(World& world) override {
        driver_.letGo(world);
        world.input().setAxisSource("ForkLever", "bot", 0.0f);
    }
    void reset(World& world) override {
        driver_.reset();
        letGo(world);
    }

private:
    static GameObject* nextZone(World& world, const char* tag) {
        GameObject* found = nullptr;
        world.scene().forEachObject(
            [&](GameObject& o) {
                if (found || !o.compareTag(tag)) return;
                auto* trigger = o.getComponent<Collider>();
                if (trigger && trigger->enabled()) found = &o;
            },
            false);
        return found;
    }

    RouteDriver driver_;
};

} // namespace

std::unique_ptr<VehicleSkill> makeForkliftSkill() {
    return std::make_unique<ForkliftSkill>();
}

} // namespace gw
