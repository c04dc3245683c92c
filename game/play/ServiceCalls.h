#pragma once
// The gameplay scene's one doorway to the ad service and analytics: every banner, interstitial,
// rewarded video and event of level play goes through here, and so does the lookup of other
// subsystems' components that level play only pokes by name (camera orbit, fork trigger, sounds).
#include <functional>
#include <string>

namespace gw {

class GameObject;
class World;

class ServiceCalls {
public:
    static void showBanner(World& world);
    static void showRectBanner(World& world);
    static void hideRectBanner(World& world);
    static void showInterstitialMenu(World& world);
    static bool isRewardedAdLoaded(World& world);
    /// Marks the next earned reward as a revive and shows the rewarded video.
    static void showRewardedAdForRevive(World& world);
    static bool isTestAds(World& world);
    static void logEvent(World& world, const std::string& name);

    /// Subscribes to the ad service's revive event; returns an id for unsubscribeRevive.
    static int subscribeRevive(std::function<void()> handler);
    static void unsubscribeRevive(int id);

    /// Calls operation `op` of the component named `typeName` on `object`, if both exist.
    static bool callOp(GameObject& object, const std::string& typeName, const std::string& op);
    /// Enables or disables the component named `typeName` on `object`, if it has one.
    static bool setComponentEnabled(GameObject& object, const std::string& typeName, bool enabled);
    /// The object an object-reference field of a component names ("forkCamera" of a PlayerTrigger).
    static GameObject* objectField(GameObject& object, const std::string& typeName, const std::string& field);
    /// The first live component named `typeName` anywhere in the scene, as its object.
    static GameObject* findObjectWith(World& world, const std::string& typeName);
};

} // namespace gw
