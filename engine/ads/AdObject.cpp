#include "engine/ads/AdObject.h"

#include "engine/ads/MobileAds.h"

namespace gw {

const char* toString(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    }
    return "banner";
}

AdObject::AdObject(std::weak_ptr<MobileAds> ads, AdKind kind, std::string unitId)
    : ads_(std::move(ads)), kind_(kind), unitId_(std::move(unitId)) {}

void AdObject::loadAd(const AdRequest&) {
    State s = state_.load();
    // A destroyed object is finished with, and one on the screen is spent until it is closed.
    if (s == State::Destroyed || s == State::Showing) return;
    auto sdk = ads();
    if (!sdk) return;
    unsigned generation = ++generation_;
    state_.store(State::Loading);
    ++loads_;
    sdk->startLoad(shared_from_this(), generation);
}

void AdObject::destroy() {
    if (state_.exchange(State::Destroyed) == State::Destroyed) return;
    ++generation_; // a load still in flight finishes silently
}

void AdObject::finishLoad(unsigned generation, bool filled, const AdError& error) {
    if (generation_.load() != generation) return;
    State expected = State::Loading;
    if (!state_.compare_exchange_strong(expected, filled ? State::Loaded : State::Failed)) return;
    if (filled)
        onAdLoaded.raise();
    else
        onAdFailedToLoad.raise(error);
}

} // namespace gw
