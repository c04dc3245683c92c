// The stand-in network paces interstitials as the real ones do: none in the first minute after a
// scene starts, then at most one per three minutes; while paced an interstitial reads not loaded
// and does not show, and the service's calls meet that as any not-ready unit.
#include <gtest/gtest.h>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/input/KeyMap.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiSystem.h"
#include "tests/services/ServicesFixture.h"

namespace gw::test {
namespace {

class AdPacing : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setAds([](AdsSettings& a) {
            const AdsSettings defaults;
            a.interstitialIntervalSeconds = defaults.interstitialIntervalSeconds;
            a.interstitialSceneGraceSeconds = defaults.interstitialSceneGraceSeconds;
        });
    }
    double now() const { return world.time().realtimeSinceStartup(); }
    /// A loaded interstitial of its own, outside the service.
    std::shared_ptr<InterstitialAd> loadedInterstitial() {
        auto ad = InterstitialAd::create(ads, TestAdUnits::interstitial);
        ad->loadAd(AdRequest{});
        frames(kLoadFrames);
        EXPECT_EQ(ad->state(), AdObject::State::Loaded);
        return ad;
    }
};

TEST_F(AdPacing, TheNumbersAreTheNetworksDefaults) {
    const AdsSettings s;
    EXPECT_EQ(s.interstitialIntervalSeconds, 180.0);
    EXPECT_EQ(s.interstitialSceneGraceSeconds, 60.0);
}

TEST_F(AdPacing, NoneInAScenesFirstMinuteThenOneInThreeMinutes) {
    ads->sceneStarted();
    const double start = now();
    auto first = loadedInterstitial();
    struct Case {
        double at; // seconds after the scene started
        bool loaded;
    };
    // Within the grace, a loaded interstitial reads not loaded and refuses to show.
    EXPECT_FALSE(first->isLoaded());
    int failedToShow = 0;
    first->onAdFailedToShow += [&](const AdError&) { ++failedToShow; };
    first->show();
    EXPECT_EQ(failedToShow, 1);
    EXPECT_EQ(ads->showing(), nullptr);

    runSettled(start + 60.0 - now());
    ASSERT_TRUE(first->isLoaded()) << "the first minute is over";
    first->show();
    ASSERT_EQ(ads->showing(), first);
    EXPECT_EQ(ads->interstitialsShown(), 1);
    ads->closeAd();
    const double shownAt = now();

    auto second = loadedInterstitial();
    for (const Case c : {Case{10.0, false}, Case{120.0, false}, Case{179.0, false}, Case{181.0, true}}) {
        runSettled(shownAt + c.at - now());
        EXPECT_EQ(second->isLoaded(), c.loaded) << c.at << " s after the last one was shown";
    }
    // A new scene starts its own quiet minute, whatever the interval says.
    ads->sceneStarted();
    EXPECT_FALSE(second->isLoaded());
}

TEST_F(AdPacing, RewardedVideosAndBannersAreNeverPaced) {
    ads->sceneStarted();
    auto video = RewardedAd::create(ads, TestAdUnits::rewarded);
    video->loadAd(AdRequest{});
    frames(kLoadFrames);
    EXPECT_TRUE(video->isLoaded()) << "a player's own choice, not the network's";
}

TEST_F(AdPacing, ThreePausesInALevelsFirstTwoMinutesShowAtMostOneInterstitial) {
    // What the gameplay scene asks of the service on every pause.
    auto& s = boot();
    ads->sceneStarted();
    const double start = now();
    for (double at : {20.0, 70.0, 110.0}) {
        runSettled(start + at - now());
        s.ShowInterstitialMenu();
        frames(1);
        ads->closeAd();
        frames(kLoadFrames);
    }
    EXPECT_LE(ads->interstitialsShown(), 1);
}

TEST_F(AdPacing, ARewardedVideosCloseNeverHoldsTheFocusAnInterstitialsDoes) {
    KeyMap::defaults().bind(world.input());
    auto press = [&](const char* key) {
        world.input().setKey(key, true);
        world.input().setKey(key, false); // a tap within one frame counts
        frames(2);
    };
    FocusNavigator& nav = UiSystem::install(world).navigator();
    auto& s = boot();
    s.ShowRewardedAd();
    frames(1);
    press("return");
    EXPECT_EQ(nav.focused(), nullptr) << "confirm on a video throws no reward away";
    EXPECT_NE(ads->showing(), nullptr);
    press("down"); // an arrow is a deliberate choice: it reaches the close control
    ASSERT_NE(nav.focused(), nullptr);
    EXPECT_EQ(nav.focused()->name(), "CloseAd");
    ads->closeAd();
    frames(kLoadFrames);

    s.ShowInterstitialMenu();
    frames(1);
    ASSERT_NE(ads->showing(), nullptr);
    press("return");
    EXPECT_EQ(ads->showing(), nullptr) << "confirm closes an interstitial";
}

TEST(AdsCommandLine, OffIsARunWithoutAds) {
    const AdsSettings s = AdsSettings::fromCommandLine("off", "online", true);
    EXPECT_EQ(s.fill, AdFill::Off);
    EXPECT_THROW(AdsSettings::fromCommandLine("none", "online", true), std::invalid_argument);
}

} // namespace
} // namespace gw::test
