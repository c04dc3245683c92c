#pragma once
// What every ad unit object of the stand-in shares: its unit id, its load state and its load
// notifications. A load runs on the SDK's worker thread for the configured latency and then raises
// onAdLoaded or onAdFailedToLoad from that thread. Destroying an object (or starting a newer load)
// makes any load still in flight finish silently. Call loadAd (and show) on the main thread;
// destroy and the queries may be called from any thread.
#include <atomic>
#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"

namespace gw {

class MobileAds;

enum class AdKind { Banner, Interstitial, Rewarded };
const char* toString(AdKind kind);

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Destroyed };

    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& adUnitId() const { return unitId_; }
    State state() const { return state_.load(); }
    /// Has content that can be shown now (a full-screen ad stops being loaded once it is shown;
    /// an interstitial also reads not loaded while the network paces interstitials).
    virtual bool isLoaded() const { return state_.load() == State::Loaded; }
    bool isDestroyed() const { return state_.load() == State::Destroyed; }
    /// Loads started on this object so far.
    int loadsStarted() const { return loads_.load(); }

    /// Starts a load; a destroyed object ignores it.
    void loadAd(const AdRequest& request);
    /// Releases the object: it shows nothing more and raises nothing more.
    void destroy();

    AdEvent<> onAdLoaded;
    AdEvent<const AdError&> onAdFailedToLoad;

protected:
    AdObject(std::weak_ptr<MobileAds> ads, AdKind kind, std::string unitId);
    void setState(State s) { state_.store(s); }
    /// Moves from `from` to `to` if the object is in `from` now.
    bool transition(State from, State to) { return state_.compare_exchange_strong(from, to); }
    std::shared_ptr<MobileAds> ads() const { return ads_.lock(); }

private:
    friend class MobileAds;
    /// Called on the worker thread when the load numbered `generation` is over.
    void finishLoad(unsigned generation, bool filled, const AdError& error);

    std::weak_ptr<MobileAds> ads_;
    AdKind kind_;
    std::string unitId_;
    std::atomic<State> state_{State::Idle};
    std::atomic<unsigned> generation_{0};
    std::atomic<int> loads_{0};
};

} // namespace gw
