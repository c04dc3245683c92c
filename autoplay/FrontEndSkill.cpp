// The bot in the splash and the menu: it agrees to the consent, opens the mode panel, opens the city
// list (or the off-road list, once the city levels are all done and off-road is open) and taps the
// level that carries the current-level marker, the newest one unlocked. It only looks at what is
// shown and taps like a finger: a press this frame, the release in the next.
#include <memory>
#include <string>

#include "autoplay/AutoplaySkill.h"
#include "engine/core/World.h"
#include "engine/input/BotFinger.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"

namespace gw {

namespace {

constexpr int kBotPointer = 41;
// A person needs a moment to see what changed before the next tap.

GameObject* shown(World& world, const std::string& path) {
    GameObject* o = world.scene().find(path);
    return o && o->activeInHierarchy() ? o : nullptr;
}

class FrontEndSkill : public AutoplaySkill {
public:
    void tick(World& world) override {
        if (finger_.lift(world)) return;
        if (!finger_.ready(world)) return;
        if (shown(world, "/SplashCanvas")) return splash(world);
        if (shown(world, "/MenuCanvas")) return menu(world);
    }

    void sceneLoaded(World& world, int) override { finger_.reset(world); }

private:
    void splash(World& world) {
        if (auto* agree = shown(world, "/SplashCanvas/privacyPanel/Card/Agree")) tap(world, *agree);
    }

    void menu(World& world) {
        if (shown(world, "/MenuCanvas/loadingPanel")) return;
        if (auto* ok = shown(world, "/MenuCanvas/offRoadModeUnlockInfo/Card/ActiveLevelPanel")) {
            offRoadLocked_ = true;
            return tap(world, *ok);
        }
        // Popups a person would close before going on.
        for (const char* close : {"/MenuCanvas/exitPanel/Card/ActiveExitPanel",
                                  "/MenuCanvas/profilePanel/Card/ActiveProfilePanel",
                                  "/MenuCanvas/settingPanel/ActiveSettingPanel"})
            if (auto* c = shown(world, close)) return tap(world, *c);
        if (shown(world, "/MenuCanvas/cityLevelPanel"))
            return levelList(world, "/MenuCanvas/cityLevelPanel", "cityLevelsScroll", true);
        if (shown(world, "/MenuCanvas/offRoadLevelPanel"))
            return levelList(world, "/MenuCanvas/offRoadLevelPanel", "offRoadLevelsScroll", false);
        if (shown(world, "/MenuCanvas/modePanel")) {
            const bool offRoadOpen =
                !shown(world, "/MenuCanvas/modePanel/offRoadMode/Lock") && !offRoadLocked_;
            const char* mode = wantOffRoad_ && offRoadOpen ? "/MenuCanvas/modePanel/offRoadMode"
                                                           : "/MenuCanvas/modePanel/CityMode";
            if (auto* m = shown(world, mode)) tap(world, *m);
            return;
        }
        if (auto* play = shown(world, "/MenuCanvas/mainPanel/ActiveModePanel")) tap(world, *play);
    }

    void levelList(World& world, const std::string& panel, const std::string& scrollName, bool city) {
        GameObject* scrollObject = shown(world, panel + "/" + scrollName);
        auto* scroll = scrollObject ? scrollObject->getComponent<ScrollView>() : nullptr;
        if (!scroll) return;
        // Wait for the list to settle on its page before judging what is on it.
        if (scroll->position() != float(scroll->page())) return;
        GameObject* content = scroll->content.get();
        if (!content) return;
        int pageOfMarker = -1;
        GameObject* marked = nullptr;
        int index = 0;
        for (Transform* page : content->transform().children()) {
            for (Transform* button : page->children()) {
                Transform* marker = button->getChild(2);
                if (marker && marker->gameObject().activeSelf()) {
                    marked = &button->gameObject();
                    pageOfMarker = index;
                }
            }
            ++index;
        }
        if (!marked) return;
        // The newest level is the last button of the last page once the whole city is open.
        Transform* lastPage = content->transform().childCount() > 0
                                  ? content->transform().getChild(content->transform().childCount() - 1)
                                  : nullptr;
        bool lastOfCity = lastPage && lastPage->childCount() > 0 &&
                          lastPage->getChild(lastPage->childCount() - 1) == &marked->transform();
        if (city && lastOfCity && !wantOffRoad_) {
            // The whole city is open: from now on the bot goes off-road when it can.
            wantOffRoad_ = true;
        }
        auto* ui = UiSystem::of(world);
        if (ui && ui->reachable(*marked)) return tap(world, *marked);
        const char* arrow = pageOfMarker > scroll->page() ? "/NextPage" : "/PreviousPage";
        if (auto* a = shown(world, panel + arrow)) tap(world, *a);
    }

    void tap(World& world, GameObject& control) { finger_.tap(world, control); }

    BotFinger finger_{kBotPointer};
    bool wantOffRoad_ = false;
    bool offRoadLocked_ = false;
};

} // namespace

std::unique_ptr<AutoplaySkill> makeFrontEndSkill() {
    return std::make_unique<FrontEndSkill>();
}

} // namespace gw
