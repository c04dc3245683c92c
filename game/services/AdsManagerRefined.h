#pragma once
// The one service object through which the game shows ads and reports analytics. Created in the
// splash scene, it survives every scene load and is reached through AdsManagerRefined::Instance.
//
// The SDK's notifications arrive on its worker thread; they only set flags (atomics here, so that
// the main thread reads them safely) and hand their log lines to the main thread. The per-frame
// routine turns pending flags into loads, at most one per ad unit per frame, and pays earned
// rewards on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/services/RewardCallFor.h"
#include "game/services/StaticEvent.h"

namespace gw {

class BannerView;
class InterstitialAd;
class MainThreadExecutor;
class MobileAds;
class RewardedAd;
template <class T> class TypeBuilder;

class AdsManagerRefined : public Component {
public:
    static void reflect(TypeBuilder<AdsManagerRefined>& t);

    static inline Ref<AdsManagerRefined> Instance;
    static inline OnRevive onRevive;
    static inline OnDaimondsDouble onDaimondsdouble;

    // --- editor values ---
    bool isTestAds = false;
    bool isGameOn = false;
    std::string BannerAdUnitId = "ca-app-pub-0000000000000000/1000000001";
    AdPosition bannerAdPosition = AdPosition::Top;
    std::string RectBannerAdUnitId = "ca-app-pub-0000000000000000/1000000002";
    // The middle of the right edge: clear of every panel's card and controls, and of the driving
    // controls, the map and the countdown that stay visible under the pause and outcome panels.
    AdPosition RectBannerAdPosition = AdPosition::Right;
    std::string interstitialSplash = "ca-app-pub-0000000000000000/1000000003";
    std::string interstitialAdUnitIdVideo = "ca-app-pub-0000000000000000/1000000004";
    std::string rewardedAdUnitId = "ca-app-pub-0000000000000000/1000000005";

    // --- SDK objects (null until first created) ---
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<BannerView> rectAD;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<InterstitialAd> interstitialVideo;
    std::shared_ptr<RewardedAd> rewardedAd;

    // --- state ---
    RewardCallFor rewardCallFor = RewardCallFor::None;
    std::atomic<bool> isBannerRequested{false};
    std::atomic<bool> isRectBannerRequested{false};
    std::atomic<bool> isBannerRequestedOnce{false};
    std::atomic<bool> isRectBannerRequestedOnce{false};
    std::atomic<bool> isBannerAdLoaded{false};
    std::atomic<bool> isRectBannerAdLoaded{false};
    std::atomic<bool> isBannerAdShown{false};
    std::atomic<bool> isRectBannerAdShown{false};
    std::atomic<bool> isIntlRequested_Menu{false};
    std::atomic<bool> isIntlRequested_Video{false};
    std::atomic<bool> isInterstitialVideoReqOnce{false};
    std::atomic<bool> isRewardedVideoRequested{false};
    std::atomic<bool> isRewardedRequestedOnce{false};
    std::atomic<bool> isRewardGranted{false};

    // --- life cycle ---
    void awake() override;
    void start() override;
    void update() override;

    // --- what the game calls ---
    void ShowBanner();
    void HideBanner();
    void ShowRectBanner();
    void HideRectBanner();
    void ShowInterstitialMenu();
    void ShowInterstitialVideo();
    void ShowRewardedAd();
    bool isRewardedAdLoaded();
    bool isInterstitialLoaded();
    bool isInterstitialLoadedVideo();
    bool isInterstitialAdVideoLoaded();

    // --- loads (the per-frame routine and the handlers call these) ---
    void RequestLoadBanner();
    void RequestLoadRectBanner();
    void RequestLoadInterstitial_Menu();
    void RequestLoadInterstitialVideo();
    void RequestLoadRewardedAd();
    void Only_LoadBanner();
    void Only_LoadRectBanner();
    void Only_LoadInterstitialVideo();
    void Only_LoadRewardedAd();
    void GrantReward();

    // --- SDK notifications ---
    void HandleInitCompleteAction(const InitializationStatus& status);
    void OnBannerAdLoaded();
    void OnBannerAdFailedToLoad(const AdError& error);
    void OnRectBannerAdLoaded();
    void OnRectBannerAdFailedToLoad(const AdError& error);
    /// Runs on the SDK's worker: destroys the interstitial that failed (the field may be replaced on
    /// the main thread meanwhile; the failed object is the one it held when the load started).
    void OnInterstitialAdFailedToLoad(InterstitialAd& sender, const AdError& error);
    void OnInterstitialAdClosed();
    void OnInterstitialAdClosedVideo();
    void onRewardedAdLoaded();
    void onRewardedAdFailedToShow(const AdError& error);
    void onUserEarnedReward(const Reward& reward);
    void onRewardedAdClosed();

    // --- analytics ---
    /// Reports one event by name; never throws.
    void LogEvent(std::string name);
    /// Starts the analytics SDK's dependency check; "OnSplash" is logged when it reports available.
    void AnalyticsInitialization();

private:
    /// Writes to the engine log at once on the main thread; a line written on another thread (an
    /// SDK worker) is handed over and written at the start of the next frame.
    void write(LogLevel level, const std::string& text);
    void writePending();
    void logEventWith(class Analytics* sdk, const std::string& name);
    /// A handler for an SDK event: it keeps this component alive while it runs (it may run on the
    /// SDK's worker thread) and does nothing once the component is gone.
    template <class... A> std::function<void(A...)> handler(void (AdsManagerRefined::*fn)(A...));
    bool onMainThread() const;
    MobileAds* sdk() const;

    std::shared_ptr<MainThreadExecutor> executor_;
    std::thread::id mainThread_;
    std::mutex pendingMutex_;
    std::vector<std::pair<LogLevel, std::string>> pendingLog_;
};

} // namespace gw
