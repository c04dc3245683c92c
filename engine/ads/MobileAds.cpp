/*
 * Simulates a mobile-ads SDK on the game's clock, with one worker thread doing the delayed work.
 * runOnWorker gives a job a due time and parks it in scheduled_; once a frame releaseDue moves due
 * jobs to queue_, and workerLoop runs them one by one. jobsMutex_ guards both lists, running_ and
 * stopping_, while jobsChanged_ wakes the worker as well as callers of waitIdle. Loads and
 * initialize therefore complete only while frames are running. Showing is left to the presenter;
 * the pacing times are kept here.
 */
#include "engine/ads/MobileAds.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/ads/AdObject.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdPresenter.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

MobileAds& MobileAds::install(World& world, const AdsSettings& settings) {
    auto ads = std::make_shared<MobileAds>(world, settings);
    world.types().add<AdOverlay>();
    world.setService(ads);
    return *ads;
}

MobileAds* MobileAds::of(World& world) {
    return world.service<MobileAds>();
}

MobileAds::MobileAds(World& world, const AdsSettings& settings)
    : world_(world), settings_(settings), presenter_(std::make_unique<AdPresenter>(*this, world)) {
    // now() takes the constructing thread for the main one, so construct this on the main thread.
    mainThread_ = std::this_thread::get_id();
    clock_.store(world_.time().realtimeSinceStartup());
    worker_ = std::thread([this] { workerLoop(); });
    hook_ = world_.addHook(Phase::Update, HookOrder::Services, [this] { frame(); });
}

MobileAds::~MobileAds() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between its test and
        // its wait. Jobs not yet begun are dropped; the join lets a running one finish before the
        // members it uses are destroyed.
        std::lock_guard<std::mutex> lock(jobsMutex_);
        stopping_ = true;
    }
    jobsChanged_.notify_all();
    worker_.join();
    world_.removeHook(hook_);
}

void MobileAds::initialize(std::function<void(const InitializationStatus&)> onComplete) {
    runOnWorker(settings().latencySeconds, [this, onComplete = std::move(onComplete)] {
        initialized_.store(true);
        if (onComplete) onComplete(InitializationStatus{});
    });
}

AdsSettings MobileAds::settings() const {
    std::lock_guard<std::mutex> lock(settingsMutex_);
    return settings_;
}

void MobileAds::setSettings(const AdsSettings& settings) {
    std::lock_guard<std::mutex> lock(settingsMutex_);
    settings_ = settings;
}

std::shared_ptr<FullScreenAd> MobileAds::showing() const {
    return presenter_->showing();
}

void MobileAds::closeAd() {
    presenter_->close();
}

std::vector<std::shared_ptr<BannerView>> MobileAds::bannersOnScreen() const {
    return presenter_->bannersOnScreen();
}

bool MobileAds::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(jobsMutex_);
    // A running job has already left queue_, so an empty queue alone would not mean the work is
    // done.
    return jobsChanged_.wait_for(lock, timeout, [this] { return queue_.empty() && running_ == 0; });
}

double MobileAds::now() const {
    // The clock is read on the main thread only; elsewhere the last frame's reading stands in.
    return std::this_thread::get_id() == mainThread_ ? world_.time().realtimeSinceStartup() : clock_.load();
}

void MobileAds::runOnWorker(double delaySeconds, std::function<void()> work) {
    double at = now();
    std::lock_guard<std::mutex> lock(jobsMutex_);
    if (stopping_) return;
    scheduled_.push_back({at + std::max(0.0, delaySeconds), nextOrder_++, std::move(work)});
}

void MobileAds::sceneStarted() {
    sceneStartedAt_.store(now());
}

bool MobileAds::interstitialPaced() const {
    const AdsSettings s = settings();
    const double t = now();
    // A scene started at 10 s with a grace of 60 blocks until 70 s. Before the first scene or
    // interstitial the stored time is kNever, so far in the past that neither rule applies.
    if (s.interstitialSceneGraceSeconds > 0.0 && t < sceneStartedAt_.load() + s.interstitialSceneGraceSeconds)
        return true;
    return s.interstitialIntervalSeconds > 0.0 &&
           t < interstitialShownAt_.load() + s.interstitialIntervalSeconds;
}

std::size_t MobileAds::scheduled() const {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    return scheduled_.size();
}

void MobileAds::releaseDue() {
    double now = world_.time().realtimeSinceStartup();
    clock_.store(now);
    bool released = false;
    {
        std::lock_guard<std::mutex> lock(jobsMutex_);
        // Jobs due at the same moment keep the order in which they were scheduled.
        std::stable_sort(scheduled_.begin(), scheduled_.end(), [](const Job& a, const Job& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        // The small tolerance keeps rounding from costing a frame: a job due at 2.1 still goes out
        // when the clock reads a hair below 2.1.
        auto firstLater = std::find_if(scheduled_.begin(), scheduled_.end(),
                                       [now](const Job& j) { return j.due > now + 1e-9; });
        for (auto it = scheduled_.begin(); it != firstLater; ++it)
            queue_.push_back(std::move(it->work));
        released = firstLater != scheduled_.begin();
        scheduled_.erase(scheduled_.begin(), firstLater);
    }
    if (!released) return;
    jobsChanged_.notify_all();
    if (settings().waitForWorker) waitIdle(std::chrono::milliseconds(10000));
}

void MobileAds::startLoad(const std::shared_ptr<AdObject>& ad, unsigned generation) {
    ++loads_;
    // The outcome is fixed here, when the load starts; settings changed during the latency do not
    // alter it. Off wins over offline, and offline over no fill.
    AdsSettings s = settings();
    bool filled = s.online && s.fill == AdFill::Fill;
    AdError error;
    if (s.fill == AdFill::Off)
        error = {4, "Ads are switched off for this run"};
    else if (!s.online)
        error = {2, "Network error: the device is offline"};
    else if (!filled)
        error = {3, "No fill: the ad network has no ad for this unit"};
    std::weak_ptr<AdObject> weak = ad;
    runOnWorker(s.latencySeconds, [weak, generation, filled, error] {
        if (auto target = weak.lock()) target->finishLoad(generation, filled, error);
    });
}

void MobileAds::registerBanner(const std::shared_ptr<BannerView>& banner) {
    presenter_->addBanner(banner);
}

bool MobileAds::present(const std::shared_ptr<FullScreenAd>& ad) {
    if (!presenter_->present(ad)) return false;
    if (ad->kind() == AdKind::Interstitial) {
        // Only a successful show starts the interval, so a refused one does not delay the next.
        interstitialShownAt_.store(now());
        ++interstitialsShown_;
    }
    return true;
}

void MobileAds::workerLoop() {
    std::unique_lock<std::mutex> lock(jobsMutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            jobsChanged_.wait(lock);
            continue;
        }
        auto work = std::move(queue_.front());
        queue_.erase(queue_.begin());
        ++running_;
        // The job runs unlocked because it may call runOnWorker, which takes the same mutex.
        lock.unlock();
        try {
            work();
        } catch (const std::exception& e) {
            // An SDK worker never takes the game down with it.
            std::fprintf(stderr, "ads: a worker task failed: %s\n", e.what());
        }
        lock.lock();
        --running_;
        jobsChanged_.notify_all();
    }
}

void MobileAds::frame() {
    // Whatever a job released below posts to the executor waits for the next frame, even when
    // releaseDue blocks until that job is done.
    executor_->runPending();
    presenter_->tick();
    releaseDue();
}

} // namespace gw
