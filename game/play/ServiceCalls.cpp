#include "game/play/ServiceCalls.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"

namespace gw {

namespace {
// Revive listeners until the ad service owns the event.
std::map<int, std::function<void()>>& reviveHandlers() {
    static std::map<int, std::function<void()>> handlers;
    return handlers;
}
int& nextReviveId() {
    static int id = 1;
    return id;
}

Component* componentNamed(GameObject& object, const std::string& typeName) {
    return object.getComponent(typeName);
}
} // namespace

void ServiceCalls::showBanner(World& world) {
    world.trace({{"ev", "ads"}, {"call", "ShowBanner"}});
}

void ServiceCalls::showRectBanner(World& world) {
    world.trace({{"ev", "ads"}, {"call", "ShowRectBanner"}});
}

void ServiceCalls::hideRectBanner(World& world) {
    world.trace({{"ev", "ads"}, {"call", "HideRectBanner"}});
}

void ServiceCalls::showInterstitialMenu(World& world) {
    world.trace({{"ev", "ads"}, {"call", "ShowInterstitialMenu"}});
}

bool ServiceCalls::isRewardedAdLoaded(World&) {
    return false;
}

void ServiceCalls::showRewardedAdForRevive(World& world) {
    world.trace({{"ev", "ads"}, {"call", "ShowRewardedAd"}});
}

bool ServiceCalls::isTestAds(World&) {
    return false;
}

void ServiceCalls::logEvent(World& world, const std::string& name) {
    world.trace({{"ev", "analytics"}, {"name", name}});
}

int ServiceCalls::subscribeRevive(std::function<void()> handler) {
    int id = nextReviveId()++;
    reviveHandlers()[id] = std::move(handler);
    return id;
}

void ServiceCalls::unsubscribeRevive(int id) {
    reviveHandlers().erase(id);
}

bool ServiceCalls::callOp(GameObject& object, const std::string& typeName, const std::string& op) {
    Component* c = componentNamed(object, typeName);
    if (!c || !c->typeInfo()) return false;
    const OpInfo* info = c->typeInfo()->op(op);
    if (!info || !c->typeInfo()->fromComponent) return false;
    info->call(c->typeInfo()->fromComponent(*c), Value{});
    return true;
}

bool ServiceCalls::setComponentEnabled(GameObject& object, const std::string& typeName, bool enabled) {
    Component* c = componentNamed(object, typeName);
    if (!c) return false;
    c->setEnabled(enabled);
    return true;
}

GameObject* ServiceCalls::objectField(GameObject& object, const std::string& typeName,
                                      const std::string& field) {
    Component* c = componentNamed(object, typeName);
    if (!c || !c->typeInfo() || !c->typeInfo()->fromComponent) return nullptr;
    const FieldInfo* f = c->typeInfo()->field(field);
    if (!f) return nullptr;
    nlohmann::json v = f->write(c->typeInfo()->fromComponent(*c), object.world().types());
    if (!v.is_string()) return nullptr;
    return object.scene().find(v.get<std::string>());
}

GameObject* ServiceCalls::findObjectWith(World& world, const std::string& typeName) {
    GameObject* found = nullptr;
    world.scene().forEachObject([&](GameObject& o) {
        if (!found && !o.isDestroyed() && o.getComponent(typeName)) found = &o;
    });
    return found;
}

} // namespace gw
