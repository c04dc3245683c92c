// The ad service's flag machine on the ads stand-in: start-up, banners, interstitials, the
// rewarded video and its reward, registration, and a network that is offline or has no fill.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/services/ServicesFixture.h"

namespace gw::test {
namespace {

class AdsManagerTest : public ServicesFixture {
protected:
    GameObject* closeControl() { return world.scene().find("//CloseAd"); }
};

TEST_F(AdsManagerTest, StartUpCreatesAndLoadsEveryUnitAndKeepsBannersHidden) {
    auto& s = boot();
    ASSERT_TRUE(s.bannerView && s.rectAD && s.interstitial && s.interstitialVideo && s.rewardedAd);
    EXPECT_TRUE(s.isBannerAdLoaded);
    EXPECT_TRUE(s.isRectBannerAdLoaded);
    EXPECT_TRUE(s.isRewardedAdLoaded());
    EXPECT_TRUE(s.isInterstitialLoaded());
    EXPECT_TRUE(s.isInterstitialLoadedVideo());
    EXPECT_TRUE(s.isInterstitialAdVideoLoaded());
    EXPECT_TRUE(s.isBannerRequestedOnce && s.isRectBannerRequestedOnce && s.isInterstitialVideoReqOnce &&
                s.isRewardedRequestedOnce);
    EXPECT_FALSE(s.isBannerAdShown);
    EXPECT_TRUE(ads->bannersOnScreen().empty()) << "a loaded banner stays hidden until ShowBanner";
    // One load for each unit: two banners, two interstitials and the rewarded video. A sixth would
    // mean that start-up requested some unit twice.
    EXPECT_EQ(ads->loadsStarted(), 5);
    EXPECT_EQ(logCount("Initialization complete."), 1);
    EXPECT_EQ(logCount("Banner Ad Loaded..."), 1);
    EXPECT_EQ(logCount("Rect Banner Ad Loaded..."), 1);
    EXPECT_EQ(logCount("RewardedAdLoaded event received"), 1);
    EXPECT_EQ(logCount("Banner Destroyed..."), 0);
}

TEST_F(AdsManagerTest, CreationRegistersSurvivesLoadsAndSwitchesTheLogOff) {
    // Switched on first, so that the disabled state read below can only come from creating the
    // service. No frame is stepped in between: registration and the log switch both happen inside
    // create().
    world.log().setEnabled(true);
    auto& s = create();
    EXPECT_EQ(AdsManagerRefined::Instance.get(), &s);
    EXPECT_TRUE(s.gameObject().dontDestroyOnLoad());
    EXPECT_FALSE(world.log().enabled());
}

TEST_F(AdsManagerTest, ASecondServiceDestroysItselfAndTheFirstKeepsServing) {
    auto& first = boot();
    auto& second = create("LaterSceneAds");
    // The handle turns false once the object is destroyed. The plain reference `second` must not
    // be used after the frames below, when its component is gone.
    Ref<GameObject> secondObject = second.gameObject().ref();
    EXPECT_TRUE(second.gameObject().dontDestroyOnLoad());
    int loadsBefore = ads->loadsStarted();
    frames(2);
    EXPECT_FALSE(secondObject) << "the later service object is destroyed";
    EXPECT_EQ(AdsManagerRefined::Instance.get(), &first);
    EXPECT_EQ(ads->loadsStarted(), loadsBefore) << "the later one never started the SDK";
    first.ShowBanner();
    EXPECT_EQ(ads->bannersOnScreen().size(), 1u);
}

// The service is created but not booted, so both calls arrive before its first frame. The frame
// turns the one request flag into one view with one load and clears the flag; the total of 1 also
// shows that no other unit has loaded yet.
TEST_F(AdsManagerTest, TwoShowBannerCallsInTheFirstFrameStartOneLoad) {
    auto& s = create();
    s.ShowBanner();
    s.ShowBanner();
    step();
    ASSERT_TRUE(s.bannerView);
    EXPECT_EQ(s.bannerView->loadsStarted(), 1);
    EXPECT_EQ(ads->loadsStarted(), 1);
    EXPECT_FALSE(s.isBannerRequested);
}

TEST_F(AdsManagerTest, TwoShowBannerCallsInOneFrameAfterAFailedLoadReloadTheSameViewOnce) {
    setAds([](AdsSettings& a) { a.fill = AdFill::NoFill; });
    auto& s = boot();
    ASSERT_TRUE(s.bannerView);
    ASSERT_FALSE(s.isBannerAdLoaded);
    auto view = s.bannerView;
    // The start-up load has already failed and been counted, so the checks compare against this
    // number and not against zero.
    int before = view->loadsStarted();
    s.ShowBanner();
    s.ShowBanner();
    EXPECT_EQ(view->loadsStarted(), before) << "a show request only sets a flag";
    frames(1);
    EXPECT_EQ(s.bannerView, view);
    EXPECT_EQ(view->loadsStarted(), before + 1);
    // Three more idle frames would expose a retry loop that starts a load without a new request.
    frames(3);
    EXPECT_EQ(view->loadsStarted(), before + 1) << "nothing is retried on a timer";
}

TEST_F(AdsManagerTest, ShowBannerWhileShownChangesNothingAndHideWithoutViewDoesNothing) {
    auto& fresh = create();
    // No frame has run, so there is no view to hide yet: neither call may log, and neither may
    // leave a request behind.
    fresh.HideBanner();
    fresh.HideRectBanner();
    EXPECT_EQ(logCount("Banner Hide Called"), 0);
    EXPECT_EQ(logCount("Rect Banner Hide Called"), 0);
    EXPECT_FALSE(fresh.isBannerRequested);

    // The same number of frames as boot() steps, 2 * 5 + 2 = 12, so the service created above is
    // now fully started.
    frames(2 * kLoadFrames + 2);
    fresh.ShowBanner();
    EXPECT_TRUE(fresh.isBannerAdShown);
    EXPECT_EQ(logCount("Banner Show Called"), 1);
    // Taken after the first successful show. The second call must add neither a load nor a log
    // line, nor leave a request flag that a later frame would act on.
    int loads = ads->loadsStarted();
    fresh.ShowBanner();
    frames(1);
    EXPECT_EQ(logCount("Banner Show Called"), 1);
    EXPECT_EQ(ads->loadsStarted(), loads);
    EXPECT_FALSE(fresh.isBannerRequested);

    fresh.HideBanner();
    EXPECT_FALSE(fresh.isBannerAdShown);
    EXPECT_EQ(logCount("Banner Hide Called"), 1);
    EXPECT_TRUE(ads->bannersOnScreen().empty());
}

TEST_F(AdsManagerTest, ABannerThatLoadsAfterShowBannerStaysHiddenUntilTheNextShowBanner) {
    // Twice the fixture's usual latency of 0.05 s, so the show request below falls while the start
    // of the SDK is still under way.
    setAds([](AdsSettings& a) { a.latencySeconds = 0.1; });
    auto& s = create();
    frames(1); // the SDK start is on its way
    s.ShowRectBanner();
    frames(4 * kLoadFrames); // the rectangle banner is created and loads; the start-up action finds it loaded
    EXPECT_TRUE(s.isRectBannerAdLoaded);
    EXPECT_FALSE(s.isRectBannerAdShown);
    EXPECT_TRUE(ads->bannersOnScreen().empty());
    // The earlier request led to a load but not to a visible banner. With the banner loaded, this
    // call shows it directly, and the log line is there before another frame runs.
    s.ShowRectBanner();
    EXPECT_EQ(logCount("Rect Banner Show Called"), 1);
    frames(1);
    auto onScreen = ads->bannersOnScreen();
    ASSERT_EQ(onScreen.size(), 1u);
    EXPECT_EQ(onScreen[0]->size().width, 200);
    EXPECT_EQ(onScreen[0]->size().height, 150);
    GameObject* strip = world.scene().find("/AdOverlay/AdBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeInHierarchy());
    s.HideRectBanner();
    frames(1);
    EXPECT_FALSE(strip->activeInHierarchy());
}

TEST_F(AdsManagerTest, StartUpAfterAnEarlyShowBannerReplacesAViewThatHasNotLoaded) {
    setAds([](AdsSettings& a) { a.fill = AdFill::NoFill; });
    auto& s = create();
    s.ShowBanner();
    // A bare step() does not wait for the worker as frames() does, so the view exists here while
    // its load is still open.
    step(); // a full creation at once, before the SDK has started
    auto firstView = s.bannerView;
    ASSERT_TRUE(firstView);
    // The SDK start and the first banner's load end in the same frame; the banner finds no fill.
    setAds([](AdsSettings& a) { a.fill = AdFill::Fill; });
    frames(2 * kLoadFrames);
    // Start-up swaps an unloaded view for a new one instead of loading it again. Holding the old
    // view in `firstView` lets the test see both the change and the destruction.
    EXPECT_NE(s.bannerView, firstView);
    EXPECT_TRUE(firstView->isDestroyed());
    EXPECT_EQ(logCount("Banner Destroyed..."), 1);
    EXPECT_TRUE(s.isBannerAdLoaded);
}

// The counterpart of the test above: the early load finds an ad, so start-up must keep the same
// view and log no destruction.
TEST_F(AdsManagerTest, StartUpAfterAnEarlyShowBannerKeepsAViewThatHasLoaded) {
    auto& s = create();
    s.ShowBanner();
    step();
    auto firstView = s.bannerView;
    frames(2 * kLoadFrames);
    EXPECT_EQ(s.bannerView, firstView);
    EXPECT_TRUE(s.isBannerAdLoaded);
    EXPECT_EQ(logCount("Banner Destroyed..."), 0);
}

// One reward kind and the number of times each event must fire for it. With `reviveSubscriber`
// false nobody listens to the revive event, and the dispatch must still finish and reset the kind.
struct RewardCase {
    RewardCallFor kind;
    bool reviveSubscriber;
    int revives;
    int diamonds;
};

class RewardDispatchTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardDispatchTest, DispatchRaisesTheKindsEventOnceAndAlwaysResetsTheKind) {
    const RewardCase c = GetParam();
    auto& s = boot();
    int revives = 0, diamonds = 0;
    // Zero stands for "not subscribed", and the unsubscribe at the end is skipped for it.
    int token = c.reviveSubscriber ? AdsManagerRefined::onRevive.subscribe([&] { ++revives; }) : 0;
    AdsManagerRefined::onDaimondsdouble.subscribe([&] { ++diamonds; });
    s.rewardCallFor = c.kind;
    s.isRewardGranted = true; // what the SDK's earned-reward notice does
    EXPECT_EQ(revives + diamonds, 0) << "nothing is paid off the main thread's routine";
    // The frame is what pays: it sees the granted flag, raises the event of the chosen kind, then
    // clears both the flag and the kind.
    frames(1);
    EXPECT_EQ(revives, c.revives);
    EXPECT_EQ(diamonds, c.diamonds);
    EXPECT_EQ(s.rewardCallFor, RewardCallFor::None);
    EXPECT_FALSE(s.isRewardGranted);
    frames(2);
    EXPECT_EQ(revives, c.revives) << "a reward is paid once";
    if (token) AdsManagerRefined::onRevive.unsubscribe(token);
}

// The second row raises an event without listeners, and the last grants a reward with no kind
// chosen. Both pay nothing, yet the flag and the kind must end up cleared as in the paying rows.
INSTANTIATE_TEST_SUITE_P(Kinds, RewardDispatchTest,
                         ::testing::Values(RewardCase{RewardCallFor::Revive, true, 1, 0},
                                           RewardCase{RewardCallFor::Revive, false, 0, 0},
                                           RewardCase{RewardCallFor::Daimonds, true, 0, 1},
                                           RewardCase{RewardCallFor::None, true, 0, 0}));

TEST_F(AdsManagerTest, UnsubscribingDuringADispatchKeepsTheListTheDispatchStartedWith) {
    auto& s = boot();
    // `tokenB` has to exist before the first handler, which captures it by reference; it gets its
    // value only when the second handler subscribes.
    int a = 0, b = 0, tokenB = 0;
    AdsManagerRefined::onRevive.subscribe([&] {
        ++a;
        AdsManagerRefined::onRevive.unsubscribe(tokenB);
    });
    tokenB = AdsManagerRefined::onRevive.subscribe([&] { ++b; });
    s.rewardCallFor = RewardCallFor::Revive;
    s.GrantReward();
    EXPECT_EQ(a, 1);
    // The second handler still runs once although the first has just removed it, because the
    // dispatch works on the list it started with. The next dispatch no longer has it, so `b` stays
    // at 1 while `a` reaches 2.
    EXPECT_EQ(b, 1);
    // The kind must be set again, since the first dispatch has reset it to None and a second grant
    // would raise nothing.
    s.rewardCallFor = RewardCallFor::Revive;
    s.GrantReward();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

enum class Viewer { WatchesToEnd, TapsCloseAfterOneSecond, ClosesEarlyBySetting };

struct VideoCase {
    Viewer viewer;
    bool pays;
};

class RewardedVideoTest : public AdsManagerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoTest, AVideoWatchedToTheEndPaysAndOneClosedEarlyDoesNot) {
    const VideoCase c = GetParam();
    // Set before boot(), so the outcome is in place before the video is loaded and shown.
    if (c.viewer == Viewer::ClosesEarlyBySetting)
        setAds([](AdsSettings& a) { a.rewardedOutcome = RewardedOutcome::CloseEarly; });
    auto& s = boot();
    int revives = 0;
    int token = AdsManagerRefined::onRevive.subscribe([&] { ++revives; });
    ASSERT_TRUE(s.isRewardedAdLoaded());
    auto video = s.rewardedAd;
    s.rewardCallFor = RewardCallFor::Revive;
    s.ShowRewardedAd();
    ASSERT_EQ(ads->showing(), video);
    EXPECT_FALSE(s.isRewardedAdLoaded()) << "a video on the screen is spent";
    ASSERT_NE(closeControl(), nullptr);
    EXPECT_TRUE(closeControl()->activeInHierarchy());

    if (c.viewer == Viewer::TapsCloseAfterOneSecond) {
        runSettled(1.0);
        ASSERT_TRUE(UiSystem::of(world)->tap(*closeControl()));
    }
    AdsSettings settings = ads->settings();
    // Every viewer's case runs for the video's full length, its end card and half a second more.
    // For an early close this also proves that no reward arrives late.
    runSettled(settings.rewardedSeconds + settings.rewardedEndCardSeconds + 0.5);

    EXPECT_EQ(ads->showing(), nullptr);
    EXPECT_EQ(revives, c.pays ? 1 : 0);
    // Only a paid reward resets the kind; after an early close the Revive request is still
    // standing.
    EXPECT_EQ(s.rewardCallFor, c.pays ? RewardCallFor::None : RewardCallFor::Revive);
    EXPECT_EQ(logCount("RewardedAdRewarded event received for 1 Reward"), c.pays ? 1 : 0);
    EXPECT_EQ(logCount("RewardedAdClosed event received"), 1);
    EXPECT_EQ(s.rewardedAd, video) << "the video is reloaded, not re-created";
    EXPECT_TRUE(s.isRewardedAdLoaded()) << "the close reloads the video";
    // One load from start-up and one from the close.
    EXPECT_EQ(video->loadsStarted(), 2);
    AdsManagerRefined::onRevive.unsubscribe(token);
}

INSTANTIATE_TEST_SUITE_P(Viewers, RewardedVideoTest,
                         ::testing::Values(VideoCase{Viewer::WatchesToEnd, true},
                                           VideoCase{Viewer::TapsCloseAfterOneSecond, false},
                                           VideoCase{Viewer::ClosesEarlyBySetting, false}));

TEST_F(AdsManagerTest, TheRewardedVideoCountsDownOnTheRealClockWhileTheGameIsFrozen) {
    auto& s = boot();
    int revives = 0;
    AdsManagerRefined::onRevive.subscribe([&] { ++revives; });
    // Scaled game time stands still from here on, so a countdown tied to it would stay at 5 and
    // never pay.
    world.time().setTimeScale(0.0f);
    s.rewardCallFor = RewardCallFor::Revive;
    s.ShowRewardedAd();
    GameObject* countdown = world.scene().find("//AdCountdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getComponent<Text>()->text(), "Reward in 5 s");
    runSettled(2.5);
    // After 2.5 of the 5 seconds, 2.5 remain and the text rounds up to 3. Another 3.0 seconds
    // bring the total to 5.5, past the end, and the reward is paid.
    EXPECT_EQ(countdown->getComponent<Text>()->text(), "Reward in 3 s");
    runSettled(3.0);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(s.rewardCallFor, RewardCallFor::None);
}

TEST_F(AdsManagerTest, ShowRewardedAdWhileNotLoadedShowsNothingStartsAReloadAndGrantsNothing) {
    setAds([](AdsSettings& a) { a.fill = AdFill::NoFill; });
    auto& s = boot();
    ASSERT_TRUE(s.rewardedAd);
    ASSERT_FALSE(s.isRewardedAdLoaded());
    int revives = 0;
    AdsManagerRefined::onRevive.subscribe([&] { ++revives; });
    int before = s.rewardedAd->loadsStarted();
    s.rewardCallFor = RewardCallFor::Revive;
    s.ShowRewardedAd();
    EXPECT_EQ(ads->showing(), nullptr);
    EXPECT_EQ(s.rewardedAd->loadsStarted(), before + 1);
    // Longer than the five-second countdown of a video, so a reward paid without one on the screen
    // would show up here.
    runSettled(7.0);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(s.rewardedAd->loadsStarted(), before + 1) << "a failed load is not retried";
}

// One way for the network to deliver nothing. `name` becomes the ending of the test's name, so it
// must be unique in the list and made of letters, digits or underscores.
struct NetworkCase {
    const char* name;
    bool online;
    AdFill fill;
};

class NoAdsTest : public AdsManagerTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(NoAdsTest, NothingLoadsNothingShowsAndBannersReportTheirFailure) {
    const NetworkCase c = GetParam();
    // setAds() takes a plain function pointer, which a lambda capturing `c` cannot become, so the
    // settings are copied, changed and stored by hand.
    AdsSettings settings = ads->settings();
    settings.online = c.online;
    settings.fill = c.fill;
    ads->setSettings(settings);
    auto& s = boot();
    EXPECT_FALSE(s.isBannerAdLoaded);
    EXPECT_FALSE(s.isRectBannerAdLoaded);
    EXPECT_FALSE(s.isRewardedAdLoaded());
    EXPECT_FALSE(s.isInterstitialLoaded());
    // The failed ad is destroyed but the service keeps its pointer, so a non-null `interstitial`
    // does not mean a usable one.
    EXPECT_TRUE(s.interstitial && s.interstitial->isDestroyed()) << "a failed menu interstitial is destroyed";
    EXPECT_EQ(logCount("Banner Ad Failed to Load..."), 1);
    EXPECT_EQ(logCount("Rect Banner Ad Failed to Load..."), 1);
    EXPECT_EQ(logCount("RewardedAdLoaded event received"), 0);

    s.ShowBanner();
    s.ShowInterstitialMenu();
    s.ShowRewardedAd();
    frames(kLoadFrames);
    EXPECT_EQ(ads->showing(), nullptr);
    EXPECT_TRUE(ads->bannersOnScreen().empty());
    EXPECT_EQ(logCount("Banner Show Called"), 0);
    // One failure comes from start-up and one from the reload that ShowBanner asked for.
    EXPECT_EQ(logCount("Banner Ad Failed to Load..."), 2) << "ShowBanner reloaded the same view once";
}

INSTANTIATE_TEST_SUITE_P(Networks, NoAdsTest,
                         ::testing::Values(NetworkCase{"offline", false, AdFill::Fill},
                                           NetworkCase{"nofill", true, AdFill::NoFill},
                                           NetworkCase{"off", true, AdFill::Off}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AMenuInterstitialMissIsNotReplacedButRequestsTheVideoInterstitial) {
    setAds([](AdsSettings& a) { a.fill = AdFill::NoFill; });
    auto& s = boot();
    // The fill returns only after the start-up loads have failed, so whatever is loaded at the end
    // must come from a new request.
    setAds([](AdsSettings& a) { a.fill = AdFill::Fill; });
    auto menu = s.interstitial;
    int videoLoads = s.interstitialVideo->loadsStarted();
    s.ShowInterstitialMenu();
    // The miss sets the video flag within the call itself. The load starts in the frames below,
    // which is why the count is compared only after them.
    EXPECT_TRUE(s.isIntlRequested_Video);
    EXPECT_FALSE(s.isIntlRequested_Menu);
    frames(kLoadFrames);
    EXPECT_EQ(s.interstitial, menu) << "no menu interstitial is requested again";
    EXPECT_FALSE(s.isInterstitialLoaded());
    EXPECT_EQ(s.interstitialVideo->loadsStarted(), videoLoads + 1);
    EXPECT_TRUE(s.isInterstitialLoadedVideo());
}

TEST_F(AdsManagerTest, AClosedMenuInterstitialIsReplacedAndTheVideoInterstitialReloaded) {
    auto& s = boot();
    auto menu = s.interstitial;
    s.ShowInterstitialMenu();
    ASSERT_EQ(ads->showing(), menu);
    GameObject* title = world.scene().find("//AdTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getComponent<Text>()->text(), "Advertisement");
    frames(1);
    ASSERT_TRUE(UiSystem::of(world)->tap(*closeControl()));
    EXPECT_EQ(ads->showing(), nullptr);
    // No frame runs between the tap and this check: closing the ad destroys it at once. Its
    // replacement needs the frames below to load.
    EXPECT_TRUE(menu->isDestroyed());
    frames(kLoadFrames);
    ASSERT_TRUE(s.interstitial);
    // `menu` still holds the closed ad, so a different pointer proves that a new one was created
    // and the old one was not loaded again.
    EXPECT_NE(s.interstitial, menu);
    EXPECT_TRUE(s.isInterstitialLoaded());
}

TEST_F(AdsManagerTest, AnInterstitialNobodyClosesClosesItself) {
    auto& s = boot();
    s.ShowInterstitialMenu();
    ASSERT_NE(ads->showing(), nullptr);
    runSettled(ads->settings().interstitialSeconds + 0.1);
    EXPECT_EQ(ads->showing(), nullptr);
    // Passes both when the close control is gone and when it exists but is switched off.
    EXPECT_FALSE(closeControl() && closeControl()->activeInHierarchy());
}

TEST_F(AdsManagerTest, TheOverlayCoversTheGameAndClosesThroughItsOperation) {
    auto& s = boot();
    s.ShowRewardedAd();
    GameObject* overlay = world.scene().find("/AdOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->dontDestroyOnLoad());
    // The overlay is reached by its type name and its registered operation, not by a C++ call, so
    // renaming either one breaks this path.
    const TypeInfo* type = world.types().find("AdOverlay");
    ASSERT_NE(type, nullptr);
    const OpInfo* op = type->op("CloseAd");
    ASSERT_NE(op, nullptr);
    op->call(type->fromComponent(*overlay->getComponent("AdOverlay")), Value{});
    EXPECT_EQ(ads->showing(), nullptr);
}

TEST_F(AdsManagerTest, TestModeUsesThePublishedTestUnitsWhateverTheEditorHolds) {
    auto& s = create();
    // Set after creation but before the first frame, because the units are created, and their ids
    // chosen, in the frames that follow.
    s.isTestAds = true;
    s.BannerAdUnitId = "ca-app-pub-1111111111111111/1";
    frames(2 * kLoadFrames);
    ASSERT_TRUE(s.bannerView && s.rectAD && s.interstitial && s.interstitialVideo && s.rewardedAd);
    EXPECT_EQ(s.bannerView->adUnitId(), TestAdUnits::banner);
    // Both banners share one test unit, and so do the two interstitials; the five ads use three
    // ids.
    EXPECT_EQ(s.rectAD->adUnitId(), TestAdUnits::banner);
    EXPECT_EQ(s.interstitial->adUnitId(), TestAdUnits::interstitial);
    EXPECT_EQ(s.interstitialVideo->adUnitId(), TestAdUnits::interstitial);
    EXPECT_EQ(s.rewardedAd->adUnitId(), TestAdUnits::rewarded);
}

TEST_F(AdsManagerTest, WithoutTheAdsSdkStartUpLogsTheExceptionAndTheServiceStillRuns) {
    world.setService<MobileAds>(nullptr);
    // The service has just been removed, and frames() and settle() would go through this pointer.
    // That is why this test steps with step() and waits on `analytics` directly.
    ads = nullptr;
    auto& s = create();
    step();
    analytics->waitForChecks();
    step();
    // logCount() compares whole texts, so the prefix and the exception's message must match
    // exactly as they are joined, without a space.
    EXPECT_EQ(logCount("Exception Generatedthe mobile-ads SDK is not installed"), 1);
    s.ShowBanner();
    s.ShowRewardedAd();
    step();
    // The request made without an SDK must neither create a view nor stop the frame from running.
    EXPECT_FALSE(s.bannerView);
    EXPECT_FALSE(s.isRewardedAdLoaded());
    EXPECT_EQ(tracedAnalytics(), std::vector<std::string>{"OnSplash"});
}

} // namespace
} // namespace gw::test
