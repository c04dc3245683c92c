/*
 * Loads and shows banners, interstitials and rewarded videos, and sends analytics events, with a
 * set of flags as the link between the parts. When the ads SDK reports that it is initialized, a
 * posted task raises the request flags, and update() turns each raised flag into either a newly
 * created ad object or a reload of the existing one. Show methods display an ad that is ready and
 * otherwise ask for a load. awake() has to run before everything else, because it claims Instance
 * and records the thread that write() compares against.
 */
#include "game/services/AdsManagerRefined.h"

#include <exception>
#include <stdexcept>

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedAd.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/NumberText.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"

namespace gw {

namespace {

// The shortest text that reads back as the same number: 1 for 1.0, 0.5 for 0.5.
std::string numberText(double value) {
    return NumberText::shortest(value);
}

} // namespace

void AdsManagerRefined::reflect(TypeBuilder<AdsManagerRefined>& t) {
    t.name("AdsManagerRefined");
    t.field("isTestAds", &AdsManagerRefined::isTestAds);
    t.field("isGameOn", &AdsManagerRefined::isGameOn);
    t.field("BannerAdUnitId", &AdsManagerRefined::BannerAdUnitId);
    t.field("bannerAdPosition", &AdsManagerRefined::bannerAdPosition);
    t.field("RectBannerAdUnitId", &AdsManagerRefined::RectBannerAdUnitId);
    t.field("RectBannerAdPosition", &AdsManagerRefined::RectBannerAdPosition);
    t.field("interstitialSplash", &AdsManagerRefined::interstitialSplash);
    t.field("interstitialAdUnitIdVideo", &AdsManagerRefined::interstitialAdUnitIdVideo);
    t.field("rewardedAdUnitId", &AdsManagerRefined::rewardedAdUnitId);
    t.field("rewardCallFor", &AdsManagerRefined::rewardCallFor);

    // A std::atomic cannot be copied, so these flags are exposed as bool properties whose
    // accessors load and store the atomic, not as plain fields.
    auto flag = [&t](const char* name, std::atomic<bool> AdsManagerRefined::*member) {
        t.template property<bool>(
            name, [member](const AdsManagerRefined& a) { return (a.*member).load(); },
            [member](AdsManagerRefined& a, bool v) { (a.*member).store(v); });
    };
    flag("isBannerRequested", &AdsManagerRefined::isBannerRequested);
    flag("isRectBannerRequested", &AdsManagerRefined::isRectBannerRequested);
    flag("isBannerRequestedOnce", &AdsManagerRefined::isBannerRequestedOnce);
    flag("isRectBannerRequestedOnce", &AdsManagerRefined::isRectBannerRequestedOnce);
    flag("isBannerAdLoaded", &AdsManagerRefined::isBannerAdLoaded);
    flag("isRectBannerAdLoaded", &AdsManagerRefined::isRectBannerAdLoaded);
    flag("isBannerAdShown", &AdsManagerRefined::isBannerAdShown);
    flag("isRectBannerAdShown", &AdsManagerRefined::isRectBannerAdShown);
    flag("isIntlRequested_Menu", &AdsManagerRefined::isIntlRequested_Menu);
    flag("isIntlRequested_Video", &AdsManagerRefined::isIntlRequested_Video);
    flag("isInterstitialVideoReqOnce", &AdsManagerRefined::isInterstitialVideoReqOnce);
    flag("isRewardedVideoRequested", &AdsManagerRefined::isRewardedVideoRequested);
    flag("isRewardedRequestedOnce", &AdsManagerRefined::isRewardedRequestedOnce);
    flag("isRewardGranted", &AdsManagerRefined::isRewardGranted);

    t.op("ShowBanner", &AdsManagerRefined::ShowBanner);
    t.op("HideBanner", &AdsManagerRefined::HideBanner);
    t.op("ShowRectBanner", &AdsManagerRefined::ShowRectBanner);
    t.op("HideRectBanner", &AdsManagerRefined::HideRectBanner);
    t.op("ShowInterstitialMenu", &AdsManagerRefined::ShowInterstitialMenu);
    t.op("ShowInterstitialVideo", &AdsManagerRefined::ShowInterstitialVideo);
    t.op("ShowRewardedAd", &AdsManagerRefined::ShowRewardedAd);
    t.op("isRewardedAdLoaded", &AdsManagerRefined::isRewardedAdLoaded);
    t.op("isInterstitialLoaded", &AdsManagerRefined::isInterstitialLoaded);
    t.op("isInterstitialLoadedVideo", &AdsManagerRefined::isInterstitialLoadedVideo);
    t.op("isInterstitialAdVideoLoaded", &AdsManagerRefined::isInterstitialAdVideoLoaded);
    t.op("RequestLoadBanner", &AdsManagerRefined::RequestLoadBanner);
    t.op("RequestLoadRectBanner", &AdsManagerRefined::RequestLoadRectBanner);
    t.op("RequestLoadInterstitial_Menu", &AdsManagerRefined::RequestLoadInterstitial_Menu);
    t.op("RequestLoadInterstitialVideo", &AdsManagerRefined::RequestLoadInterstitialVideo);
    t.op("RequestLoadRewardedAd", &AdsManagerRefined::RequestLoadRewardedAd);
    t.op("Only_LoadBanner", &AdsManagerRefined::Only_LoadBanner);
    t.op("Only_LoadRectBanner", &AdsManagerRefined::Only_LoadRectBanner);
    t.op("Only_LoadInterstitialVideo", &AdsManagerRefined::Only_LoadInterstitialVideo);
    t.op("Only_LoadRewardedAd", &AdsManagerRefined::Only_LoadRewardedAd);
    t.op("GrantReward", &AdsManagerRefined::GrantReward);
    t.op("LogEvent", &AdsManagerRefined::LogEvent);
    t.op("AnalyticsInitialization", &AdsManagerRefined::AnalyticsInitialization);
}

template <class... A>
std::function<void(A...)> AdsManagerRefined::handler(void (AdsManagerRefined::*fn)(A...)) {
    // The capture is weak because the component owns the ad objects and they hold these handlers;
    // a strong capture would be a cycle that keeps both alive. The raw this is used only after the
    // lock has succeeded.
    return [self = weakSelf(), this, fn](A... args) {
        auto keep = self.lock();
        if (!keep) return;
        (this->*fn)(args...);
    };
}

// --- life cycle -----------------------------------------------------------------------------

void AdsManagerRefined::awake() {
    // Recorded first, since write() uses it to choose between logging directly and queueing. This
    // method must therefore run on the main thread.
    mainThread_ = std::this_thread::get_id();
    if (!Instance)
        Instance = ref<AdsManagerRefined>();
    else if (Instance.get() != this)
        world().scene().destroy(gameObject()); // the first service keeps serving
    gameObject().markDontDestroyOnLoad();
    if (auto* app = world().service<AppServices>())
        app->setLogEnabled(false);
    else
        world().log().setEnabled(false);
}

void AdsManagerRefined::start() {
    if (Instance.get() != this) return; // a second service on its way out starts nothing
    // The test ids replace the editor values before initialize() is called, because the loads that
    // follow read these fields. Both banners share one test id and both interstitials another.
    if (isTestAds) {
        BannerAdUnitId = TestAdUnits::banner;
        RectBannerAdUnitId = TestAdUnits::banner;
        interstitialSplash = TestAdUnits::interstitial;
        interstitialAdUnitIdVideo = TestAdUnits::interstitial;
        rewardedAdUnitId = TestAdUnits::rewarded;
    }
    try {
        MobileAds* ads = sdk();
        if (!ads) throw std::runtime_error("the mobile-ads SDK is not installed");
        // Taken before initialize(), because the completion handler posts through executor_ and
        // gives up when it is null.
        executor_ = ads->executorHandle();
        ads->initialize(handler(&AdsManagerRefined::HandleInitCompleteAction));
    } catch (const std::exception& e) {
        write(LogLevel::Info, std::string("Exception Generated") + e.what());
    }
    // A try block of its own, so analytics still starts when the ads SDK above is absent or
    // throws.
    try {
        AnalyticsInitialization();
    } catch (const std::exception& e) {
        write(LogLevel::Info, std::string("Exception Generated") + e.what());
    }
}

// Requests collapse: three ShowBanner() calls before a frame raise the same flag three times and
// lead to one load here. Queued log lines go out first, ahead of anything the loads below write.
void AdsManagerRefined::update() {
    writePending();
    if (isRewardedVideoRequested) {
        // The "Once" flag picks the path. While it is false a new ad object is created and its
        // handlers attached; once it is true the existing object is only asked to load again.
        if (isRewardedRequestedOnce)
            Only_LoadRewardedAd();
        else
            RequestLoadRewardedAd();
        isRewardedVideoRequested = false;
    }
    // The menu interstitial has no "Once" flag, so each request builds a new object.
    if (isIntlRequested_Menu) {
        RequestLoadInterstitial_Menu();
        isIntlRequested_Menu = false;
    }
    if (isIntlRequested_Video) {
        if (isInterstitialVideoReqOnce)
            Only_LoadInterstitialVideo();
        else
            RequestLoadInterstitialVideo();
        isIntlRequested_Video = false;
    }
    if (isRewardGranted) {
        GrantReward();
        isRewardGranted = false;
    }
    if (isBannerRequested) {
        if (isBannerRequestedOnce)
            Only_LoadBanner();
        else
            RequestLoadBanner();
        isBannerRequested = false;
    }
    if (isRectBannerRequested) {
        if (isRectBannerRequestedOnce)
            Only_LoadRectBanner();
        else
            RequestLoadRectBanner();
        isRectBannerRequested = false;
    }
}

// --- banners --------------------------------------------------------------------------------

void AdsManagerRefined::ShowBanner() {
    if (bannerView && isBannerAdLoaded) {
        // Repeated calls while the banner is up do nothing, so show() and its log line happen once
        // per appearance.
        if (!isBannerAdShown) {
            isBannerAdShown = true;
            bannerView->show();
            write(LogLevel::Error, "Banner Show Called");
        }
        return;
    }
    if (!bannerView && isBannerAdLoaded) return;
    // This only asks for a load. RequestLoadBanner() hides the view it creates and
    // OnBannerAdLoaded() merely records the result, so it takes another ShowBanner() call to
    // display the banner.
    isBannerRequested = true;
}

void AdsManagerRefined::HideBanner() {
    if (!bannerView) return;
    // Lowering this lets the next ShowBanner() pass its check. isBannerAdLoaded stays as it is, so
    // the same view can come back without a new load.
    isBannerAdShown = false;
    bannerView->hide();
    write(LogLevel::Error, "Banner Hide Called");
}

// Follows the same rules as ShowBanner() but with its own view and flags, so the two banners are
// shown and hidden independently.
void AdsManagerRefined::ShowRectBanner() {
    if (rectAD && isRectBannerAdLoaded) {
        if (!isRectBannerAdShown) {
            isRectBannerAdShown = true;
            rectAD->show();
            write(LogLevel::Error, "Rect Banner Show Called");
        }
        return;
    }
    if (!rectAD && isRectBannerAdLoaded) return;
    isRectBannerRequested = true;
}

void AdsManagerRefined::HideRectBanner() {
    if (!rectAD) return;
    isRectBannerAdShown = false;
    rectAD->hide();
    write(LogLevel::Error, "Rect Banner Hide Called");
}

void AdsManagerRefined::RequestLoadBanner() {
    // A loaded banner is kept; only after OnBannerAdFailedToLoad() has lowered the flag does this
    // build a new view.
    if (isBannerAdLoaded) return;
    if (bannerView) {
        bannerView->destroy();
        write(LogLevel::Error, "Banner Destroyed...");
    }
    bannerView = BannerView::create(sdk(), BannerAdUnitId, AdSize::banner(), bannerAdPosition);
    if (!bannerView) return;
    // Handlers are attached before loadAd(), because the result may arrive on another thread as
    // soon as the load has started.
    bannerView->onAdLoaded += handler(&AdsManagerRefined::OnBannerAdLoaded);
    bannerView->onAdFailedToLoad += handler(&AdsManagerRefined::OnBannerAdFailedToLoad);
    bannerView->loadAd(AdRequest{});
    // Raised only after create() has succeeded. If it returned null, the next request comes back
    // through this method and tries to create the view again.
    isBannerRequestedOnce = true;
    // Keeps the new view off the screen until ShowBanner(), in step with isBannerAdShown.
    bannerView->hide();
}

void AdsManagerRefined::RequestLoadRectBanner() {
    if (isRectBannerAdLoaded) return;
    if (rectAD) rectAD->destroy();
    // An exception while creating or loading this banner ends as a log line here and does not
    // escape into update(), where it would cut the frame's work short.
    try {
        rectAD =
            BannerView::create(sdk(), RectBannerAdUnitId, AdSize::custom(200, 150), RectBannerAdPosition);
        if (!rectAD) return;
        rectAD->onAdLoaded += handler(&AdsManagerRefined::OnRectBannerAdLoaded);
        rectAD->onAdFailedToLoad += handler(&AdsManagerRefined::OnRectBannerAdFailedToLoad);
        rectAD->loadAd(AdRequest{});
        isRectBannerRequestedOnce = true;
        rectAD->hide();
    } catch (const std::exception& e) {
        write(LogLevel::Info, std::string("Rect Banner Exception ") + e.what());
    }
}

void AdsManagerRefined::Only_LoadBanner() {
    // The handlers attached in RequestLoadBanner() are still on this view. Attaching them again
    // here would make each notification run twice.
    if (bannerView) bannerView->loadAd(AdRequest{});
}

void AdsManagerRefined::Only_LoadRectBanner() {
    if (rectAD) rectAD->loadAd(AdRequest{});
}

void AdsManagerRefined::OnBannerAdLoaded() {
    isBannerAdLoaded = true;
    write(LogLevel::Error, "Banner Ad Loaded...");
}

// With both flags down, the next ShowBanner() falls through to raising isBannerRequested, and
// update() then reloads this same view, since isBannerRequestedOnce is already true. Nothing
// retries until such a request comes.
void AdsManagerRefined::OnBannerAdFailedToLoad(const AdError&) {
    isBannerAdShown = false;
    isBannerAdLoaded = false;
    write(LogLevel::Error, "Banner Ad Failed to Load...");
}

void AdsManagerRefined::OnRectBannerAdLoaded() {
    isRectBannerAdLoaded = true;
    write(LogLevel::Error, "Rect Banner Ad Loaded...");
}

void AdsManagerRefined::OnRectBannerAdFailedToLoad(const AdError&) {
    isRectBannerAdShown = false;
    isRectBannerAdLoaded = false;
    write(LogLevel::Error, "Rect Banner Ad Failed to Load...");
}

// --- interstitials --------------------------------------------------------------------------

void AdsManagerRefined::ShowInterstitialMenu() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    if (interstitial) interstitial->destroy();
    isIntlRequested_Video = true;
}

// When no video is ready, nothing is shown now; the call starts a load so that a later call can
// succeed. With no object created yet, it does nothing at all.
void AdsManagerRefined::ShowInterstitialVideo() {
    if (interstitialVideo && interstitialVideo->isLoaded())
        interstitialVideo->show();
    else
        Only_LoadInterstitialVideo();
}

// Interstitials keep no loaded flag of their own: readiness is asked of the SDK object each time,
// and a null object counts as not loaded.
bool AdsManagerRefined::isInterstitialLoaded() {
    return interstitial && interstitial->isLoaded();
}

bool AdsManagerRefined::isInterstitialLoadedVideo() {
    return interstitialVideo && interstitialVideo->isLoaded();
}

bool AdsManagerRefined::isInterstitialAdVideoLoaded() {
    return isInterstitialLoadedVideo();
}

void AdsManagerRefined::RequestLoadInterstitial_Menu() {
    if (interstitial) interstitial->destroy();
    interstitial = InterstitialAd::create(sdk(), interstitialSplash);
    if (!interstitial) return;
    auto failed = handler(&AdsManagerRefined::OnInterstitialAdFailedToLoad);
    // The callback is stored inside the ad itself, so a shared_ptr captured here would make the ad
    // own itself and never be freed.
    std::weak_ptr<InterstitialAd> sender = interstitial;
    // Two checks guard this call: the lock here requires the ad to be alive, and the wrapped
    // handler requires the component to be alive. The lock also holds the ad until destroy() has
    // returned.
    interstitial->onAdFailedToLoad += [failed, sender](const AdError& error) {
        if (auto ad = sender.lock()) failed(*ad, error);
    };
    interstitial->onAdClosed += handler(&AdsManagerRefined::OnInterstitialAdClosed);
    interstitial->loadAd(AdRequest{});
}

void AdsManagerRefined::OnInterstitialAdFailedToLoad(InterstitialAd& sender, const AdError&) {
    sender.destroy();
}

// Prepares both interstitials for the next time. On the next update() the menu flag leads to a new
// object, while the video flag usually ends in Only_LoadInterstitialVideo(), which leaves an
// already loaded ad alone.
void AdsManagerRefined::OnInterstitialAdClosed() {
    if (interstitial) interstitial->destroy();
    isIntlRequested_Menu = true;
    isIntlRequested_Video = true;
}

void AdsManagerRefined::RequestLoadInterstitialVideo() {
    // From here on update() sends video requests to Only_LoadInterstitialVideo(), which reuses
    // this object, for as long as the flag stays up.
    isInterstitialVideoReqOnce = true;
    if (interstitialVideo) interstitialVideo->destroy();
    interstitialVideo = InterstitialAd::create(sdk(), interstitialAdUnitIdVideo);
    if (!interstitialVideo) return;
    interstitialVideo->onAdClosed += handler(&AdsManagerRefined::OnInterstitialAdClosedVideo);
    interstitialVideo->loadAd(AdRequest{});
}

void AdsManagerRefined::Only_LoadInterstitialVideo() {
    // An ad that is ready is not loaded over, so this can be called at any time without losing it.
    if (interstitialVideo && !interstitialVideo->isLoaded()) interstitialVideo->loadAd(AdRequest{});
}

// Unlike the menu interstitial, the closed video object is kept and loaded again with its handlers
// in place.
void AdsManagerRefined::OnInterstitialAdClosedVideo() {
    Only_LoadInterstitialVideo();
}

// --- rewarded video -------------------------------------------------------------------------

void AdsManagerRefined::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded())
        rewardedAd->show();
    else
        Only_LoadRewardedAd();
}

bool AdsManagerRefined::isRewardedAdLoaded() {
    return rewardedAd && rewardedAd->isLoaded();
}

void AdsManagerRefined::RequestLoadRewardedAd() {
    isRewardedRequestedOnce = true;
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd = RewardedAd::create(sdk(), rewardedAdUnitId);
    if (!rewardedAd) return;
    // Subscribed before loadAd() so that no early notification is missed. The object is then
    // reused: both closing and failing to show lead to Only_LoadRewardedAd(), which fetches the
    // next video unless one is still loaded.
    rewardedAd->onAdLoaded += handler(&AdsManagerRefined::onRewardedAdLoaded);
    rewardedAd->onAdFailedToShow += handler(&AdsManagerRefined::onRewardedAdFailedToShow);
    rewardedAd->onUserEarnedReward += handler(&AdsManagerRefined::onUserEarnedReward);
    rewardedAd->onAdClosed += handler(&AdsManagerRefined::onRewardedAdClosed);
    rewardedAd->loadAd(AdRequest{});
}

void AdsManagerRefined::Only_LoadRewardedAd() {
    if (!rewardedAd || rewardedAd->isLoaded()) return;
    rewardedAd->loadAd(AdRequest{});
}

void AdsManagerRefined::onRewardedAdLoaded() {
    write(LogLevel::Info, "RewardedAdLoaded event received");
}

void AdsManagerRefined::onRewardedAdFailedToShow(const AdError&) {
    Only_LoadRewardedAd();
}

void AdsManagerRefined::onRewardedAdClosed() {
    Only_LoadRewardedAd();
    write(LogLevel::Info, "RewardedAdClosed event received");
}

void AdsManagerRefined::onUserEarnedReward(const Reward& reward) {
    // Only marks the reward as earned, since this may run on the SDK's worker; update() calls
    // GrantReward() on the main thread. For an amount of 1.0 and a type of "life", the log line
    // ends in "for 1 life".
    isRewardGranted = true;
    write(LogLevel::Info,
          "RewardedAdRewarded event received for " + numberText(reward.amount) + " " + reward.type);
}

// rewardCallFor must name the purpose before update() gets here; with None no event is raised and
// the reward pays nothing.
void AdsManagerRefined::GrantReward() {
    switch (rewardCallFor) {
    case RewardCallFor::Revive:
        onRevive.invoke();
        break;
    case RewardCallFor::Daimonds:
        onDaimondsdouble.invoke();
        break;
    default:
        break;
    }
    // Each purpose pays once. The reset comes after the event, so a value that a subscriber sets
    // during the call is overwritten.
    rewardCallFor = RewardCallFor::None;
}

// --- SDK start ------------------------------------------------------------------------------

void AdsManagerRefined::HandleInitCompleteAction(const InitializationStatus&) {
    write(LogLevel::Info, "Initialization complete.");
    // Without the executor no request flag is raised, so no first load follows from
    // initialization.
    if (!executor_) return;
    // Posted as one task so that the flags change together on the main thread, between updates.
    // Set directly from a worker, update() could see a request flag before its "Once" flag had
    // been lowered and take the reload path.
    executor_->post([self = ref<AdsManagerRefined>()] {
        AdsManagerRefined* me = self.get();
        if (!me) return;
        me->isRectBannerRequested = true;
        me->isBannerRequested = true;
        me->isIntlRequested_Video = true;
        me->isRewardedVideoRequested = true;
        me->isIntlRequested_Menu = true;
        // Lowered so that update() takes the creating path for these four ads, whatever was
        // requested before initialization finished.
        me->isRectBannerRequestedOnce = false;
        me->isBannerRequestedOnce = false;
        me->isInterstitialVideoReqOnce = false;
        me->isRewardedRequestedOnce = false;
    });
}

// --- analytics ------------------------------------------------------------------------------

void AdsManagerRefined::LogEvent(std::string name) {
    logEventWith(Analytics::of(world()), name);
}

// Takes the SDK pointer as an argument so that the dependency continuation, on the SDK's thread,
// need not look it up through the world. A null pointer is thrown and caught inside, ending as a
// log line.
void AdsManagerRefined::logEventWith(Analytics* analytics, const std::string& name) {
    try {
        if (!analytics) throw std::runtime_error("the analytics SDK is not installed");
        analytics->logEvent(name);
        write(LogLevel::Info, "Logging an Event: " + name);
    } catch (const std::exception& e) {
        write(LogLevel::Info, std::string("Exception Generated") + e.what());
    }
}

void AdsManagerRefined::AnalyticsInitialization() {
    Analytics* analytics = Analytics::of(world());
    // Unlike LogEvent(), this lets the error out; start() catches and logs it, and other callers
    // must be ready for it.
    if (!analytics) throw std::runtime_error("the analytics SDK is not installed");
    // The continuation runs on the SDK's own thread, which the SDK joins before it goes, so the
    // SDK pointer it carries stays good while it runs.
    auto keep = weakSelf();
    analytics->checkAndFixDependenciesAsync([keep, this, analytics](DependencyStatus status) {
        // Held to the end of the continuation, so the component and the mutex that write() locks
        // cannot be destroyed while it runs.
        auto alive = keep.lock();
        if (!alive) return;
        if (status == DependencyStatus::Available)
            logEventWith(analytics, "OnSplash");
        else
            write(LogLevel::Error, std::string("Could not resolve all ") + Analytics::productName +
                                       " dependencies: " + toString(status));
    });
}

// --- log ------------------------------------------------------------------------------------

bool AdsManagerRefined::onMainThread() const {
    // Before awake() the stored id is the default one, which matches no running thread, so lines
    // written that early are queued.
    return std::this_thread::get_id() == mainThread_;
}

void AdsManagerRefined::write(LogLevel level, const std::string& text) {
    if (onMainThread()) {
        writePending(); // lines handed over earlier keep their order
        world().log().write(level, text);
        return;
    }
    // Off the main thread only the queue is touched, under its mutex. If a worker queues "Banner
    // Ad Loaded..." and the main thread then writes "Banner Show Called", the flush above puts the
    // loaded line first.
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pendingLog_.emplace_back(level, text);
}

void AdsManagerRefined::writePending() {
    std::vector<std::pair<LogLevel, std::string>> due;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        if (pendingLog_.empty()) return;
        // The whole batch is taken under the lock and written after it is released, so workers
        // never wait on log output. Lines queued meanwhile stay for the next call.
        due.swap(pendingLog_);
    }
    for (const auto& [level, text] : due)
        world().log().write(level, text);
}

// May be null: start() turns that into an exception, while the load methods pass it on and check
// what create() returns.
MobileAds* AdsManagerRefined::sdk() const {
    return MobileAds::of(world());
}

} // namespace gw
