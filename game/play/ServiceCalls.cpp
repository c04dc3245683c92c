/*
 * Forwards level play's ad and analytics requests to the AdsManagerRefined singleton, and reaches
 * other components by type name. Requests to show or hide an ad are traced before the singleton is
 * looked up, so the trace records what was asked, not what was shown. The by-name helpers share
 * one component lookup and report a failed step as false or null.
 */
#include "game/play/ServiceCalls.h"

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "game/services/AdsManagerRefined.h"

namespace gw {

namespace {
Component* componentNamed(GameObject& object, const std::string& typeName) {
    return object.getComponent(typeName);
}
AdsManagerRefined* ads() {
    return AdsManagerRefined::Instance.get();
}
// Every ad request of level play is written to the trace, so scenarios can see what was asked for
// even when no ad service runs (a unit test's world).
void traceCall(World& world, const char* call) {
    world.trace({{"ev", "ads"}, {"call", call}});
}
} // namespace

void ServiceCalls::showBanner(World& world) {
    traceCall(world, "ShowBanner");
    if (auto* a = ads()) a->ShowBanner();
}

void ServiceCalls::showRectBanner(World& world) {
    traceCall(world, "ShowRectBanner");
    if (auto* a = ads()) a->ShowRectBanner();
}

void ServiceCalls::hideRectBanner(World& world) {
    traceCall(world, "HideRectBanner");
    if (auto* a = ads()) a->HideRectBanner();
}

void ServiceCalls::showInterstitialMenu(World& world) {
    traceCall(world, "ShowInterstitialMenu");
    if (auto* a = ads()) a->ShowInterstitialMenu();
}

bool ServiceCalls::isRewardedAdLoaded(World&) {
    auto* a = ads();
    // Without the service the answer is false, the same as when no ad is ready.
    return a && a->isRewardedAdLoaded();
}

void ServiceCalls::showRewardedAdForRevive(World& world) {
    traceCall(world, "ShowRewardedAd");
    if (auto* a = ads()) {
        // The purpose is set before the show call, so a reward arriving during that call already
        // finds it.
        a->rewardCallFor = RewardCallFor::Revive;
        a->ShowRewardedAd();
    }
}

bool ServiceCalls::isTestAds(World&) {
    auto* a = ads();
    return a && a->isTestAds;
}

void ServiceCalls::logEvent(World& world, const std::string& name) {
    // Unlike the ad requests, an event is traced here only when no service takes it.
    if (auto* a = ads())
        a->LogEvent(name);
    else
        world.trace({{"ev", "analytics"}, {"name", name}});
}

int ServiceCalls::subscribeRevive(std::function<void()> handler) {
    // The event is static, so subscribing needs no service instance. The caller must keep the id
    // to unsubscribe later.
    return AdsManagerRefined::onRevive.subscribe(std::move(handler));
}

void ServiceCalls::unsubscribeRevive(int id) {
    AdsManagerRefined::onRevive.unsubscribe(id);
}

bool ServiceCalls::callOp(GameObject& object, const std::string& typeName, const std::string& op) {
    Component* c = componentNamed(object, typeName);
    if (!c || !c->typeInfo()) return false;
    const OpInfo* info = c->typeInfo()->op(op);
    // Operations are called on the concrete type, so fromComponent has to convert the Component
    // pointer first. A true result means the operation was called, not that it achieved anything.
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
    // The field is read through its own serializer, so this code needs no knowledge of the
    // component's class. The resulting string is looked up in the object's scene; a result that is
    // not a string gives null.
    nlohmann::json v = f->write(c->typeInfo()->fromComponent(*c), object.world().types());
    if (!v.is_string()) return nullptr;
    return object.scene().find(v.get<std::string>());
}

GameObject* ServiceCalls::findObjectWith(World& world, const std::string& typeName) {
    GameObject* found = nullptr;
    world.scene().forEachObject([&](GameObject& o) {
        // The callback cannot end the walk, so the found test keeps the first match and skips the
        // lookup for later objects.
        if (!found && !o.isDestroyed() && o.getComponent(typeName)) found = &o;
    });
    return found;
}

} // namespace gw
