#pragma once
// The desktop stand-in for the mobile-ads SDK, one per World (a service). It owns the SDK's worker
// thread (loads and the SDK start complete there after the configured latency), the main-thread
// executor, and the presenter that puts shown ads on the screen.
//
// Latencies run on the game's real-time clock: once a frame (Update phase) the executor runs what
// was handed over before, the presenter ticks, and work whose time has come goes to the worker.
//
//   auto& ads = MobileAds::install(world, AdsSettings::fromCommandLine("fill", "online", true));
//   ads.initialize([](const InitializationStatus&) { /* worker thread */ });
//   auto banner = BannerView::create(&ads, unit, AdSize::banner(), AdPosition::Bottom);
//   banner->onAdLoaded += [] { /* worker thread */ };
//   banner->loadAd(AdRequest{});
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdTypes.h"
#include "engine/ads/AdsSettings.h"
#include "engine/ads/MainThreadExecutor.h"

namespace gw {

class AdObject;
class AdPresenter;
class BannerView;
class FullScreenAd;
class World;

class MobileAds : public std::enable_shared_from_this<MobileAds> {
public:
    /// Creates the world's stand-in with `settings` (replacing an earlier one) and hooks it into
    /// the frame.
    static MobileAds& install(World& world, const AdsSettings& settings = {});
    /// The world's stand-in, or nullptr when none was installed.
    static MobileAds* of(World& world);

    MobileAds(World& world, const AdsSettings& settings);
    ~MobileAds();
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    /// Starts the SDK; `onComplete` is called on the worker thread after the latency.
    void initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool initialized() const { return initialized_.load(); }

    MainThreadExecutor& executor() { return *executor_; }
    /// The executor as a handle that handlers on other threads may keep: actions posted after the
    /// SDK has gone are simply never run.
    std::shared_ptr<MainThreadExecutor> executorHandle() const { return executor_; }

    AdsSettings settings() const;
    void setSettings(const AdsSettings& settings);

    /// Loads started by every ad object of this SDK so far.
    int loadsStarted() const { return loads_.load(); }

    // --- pacing of interstitials (AdsSettings) ---
    /// A scene has started: no interstitial for the settings' grace period from now.
    void sceneStarted();
    /// Whether interstitials read not loaded now: within the grace period after a scene started,
    /// or within the interval after the last one was shown. Any thread.
    bool interstitialPaced() const;
    /// Interstitials shown so far.
    int interstitialsShown() const { return interstitialsShown_.load(); }

    // --- what is on the screen ---
    /// The full-screen ad being shown, or nullptr.
    std::shared_ptr<FullScreenAd> showing() const;
    /// What the close control does: takes the full-screen ad off the screen (a rewarded video
    /// closed before its end pays nothing). Main thread.
    void closeAd();
    /// Banners that are visible with content now.
    std::vector<std::shared_ptr<BannerView>> bannersOnScreen() const;
    AdPresenter& presenter() { return *presenter_; }

    /// Blocks until the worker has done everything handed to it so far (work not yet due is not
    /// waited for), up to `timeout`. Returns false on timeout.
    bool waitIdle(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

    // --- used by the ad objects ---
    /// Runs `work` on the worker thread once `delaySeconds` of the real-time clock have passed
    /// (handed over in the first frame at or after that moment). Any thread.
    void runOnWorker(double delaySeconds, std::function<void()> work);
    /// Work waiting for its time (not yet handed to the worker).
    std::size_t scheduled() const;
    void startLoad(const std::shared_ptr<AdObject>& ad, unsigned generation);
    void registerBanner(const std::shared_ptr<BannerView>& banner);
    /// Puts a loaded full-screen ad on the screen; false when another one is showing.
    bool present(const std::shared_ptr<FullScreenAd>& ad);
    World& world() const { return world_; }

private:
    struct Job {
        double due;
        unsigned long long order;
        std::function<void()> work;
    };
    void workerLoop();
    void frame();
    void releaseDue();

    World& world_;
    mutable std::mutex settingsMutex_;
    AdsSettings settings_;
    std::shared_ptr<MainThreadExecutor> executor_ = std::make_shared<MainThreadExecutor>();
    std::unique_ptr<AdPresenter> presenter_;
    std::atomic<bool> initialized_{false};
    std::atomic<int> loads_{0};

    mutable std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::vector<Job> scheduled_;               // waiting for their time
    std::vector<std::function<void()>> queue_; // handed to the worker, in order
    unsigned long long nextOrder_ = 0;
    std::thread::id mainThread_;
    std::atomic<double> clock_{0.0}; // the real-time clock at the last frame
    double now() const;              // the real-time clock (the last frame's reading off the main thread)
    static constexpr double kNever = -1.0e300;
    std::atomic<double> sceneStartedAt_{kNever};
    std::atomic<double> interstitialShownAt_{kNever};
    std::atomic<int> interstitialsShown_{0};
    int running_ = 0;
    bool stopping_ = false;
    std::thread worker_;
    int hook_ = 0;
};

} // namespace gw
