/*
 * Checks the start-up screen, which holds the player at a consent panel on the first run and then
 * loads scene 1, the menu, after 8.5 seconds. Consent is remembered in the "PrivacyPolicy"
 * preference, which decides between the two panels on the first frame. Most tests build the
 * component by hand with two bare panels, and the last one loads the real scene data and taps its
 * buttons.
 */
#include <gtest/gtest.h>

#include "game/frontend/Splash.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

class SplashTest : public FrontendFixture {
protected:
    // Both panels start hidden, so whichever shows later was opened by the component. The
    // references are filled in before the caller runs the first frame, when the component chooses
    // a panel.
    Splash& build() {
        GameObject& privacy = world.scene().createObject("privacyPanel");
        privacy.setActive(false);
        GameObject& loading = world.scene().createObject("loadingPanel");
        loading.setActive(false);
        Splash& s = world.scene().createObject("Splash").addComponent<Splash>();
        s.privacyPanel = privacy.ref();
        s.loadingPanel = loading.ref();
        return s;
    }
};

TEST_F(SplashTest, TheFirstRunWaitsForConsentWhateverElseHappens) {
    Splash& s = build();
    step();
    EXPECT_TRUE(s.privacyPanel->activeSelf());
    EXPECT_FALSE(s.loadingPanel->activeSelf());
    // Reading the policy is not consent: after it and thirty more seconds the panel is still up,
    // nothing is loaded and no key is stored.
    s.OpenURL("https://groundwork-game.example/privacy");
    run(30.0);
    EXPECT_EQ(openedLinks, std::vector<std::string>{"https://groundwork-game.example/privacy"});
    EXPECT_TRUE(s.privacyPanel->activeSelf());
    EXPECT_TRUE(loadedScenes.empty());
    EXPECT_FALSE(prefs->hasKey("PrivacyPolicy"));

    s.Agree();
    s.Agree(); // a second tap starts no second countdown
    EXPECT_EQ(prefs->getInt("PrivacyPolicy"), 1);
    EXPECT_FALSE(s.privacyPanel->activeSelf());
    EXPECT_TRUE(s.loadingPanel->activeSelf());
    // The runs bracket the delay, with nothing at 8.4 seconds and the load by 8.6.
    run(8.4);
    EXPECT_TRUE(loadedScenes.empty());
    run(0.2);
    EXPECT_EQ(loadedScenes, std::vector<int>{1});
    // Two more seconds would reveal a second countdown from the second tap as a repeated entry.
    run(2.0);
    EXPECT_EQ(loadedScenes, std::vector<int>{1});
}

TEST_F(SplashTest, AfterConsentTheMenuFollows8Point5SecondsAfterTheFirstFrame) {
    prefs->setInt("PrivacyPolicy", 1);
    Splash& s = build();
    // The panel is switched on by hand so that the check below shows the component hiding it, not
    // just leaving it hidden.
    s.privacyPanel->setActive(true);
    step();
    const double firstFrame = world.time().time();
    EXPECT_FALSE(s.privacyPanel->activeSelf());
    EXPECT_TRUE(s.loadingPanel->activeSelf());
    // The limit of 20 simulated seconds ends the loop if the scene never loads, and the checks
    // after it then fail.
    while (loadedScenes.empty() && world.time().time() < 20.0)
        step();
    EXPECT_EQ(loadedScenes, std::vector<int>{1});
    // The load can only fall on a frame, so a tolerance of one and a half frames is allowed around
    // the 8.5 seconds.
    EXPECT_NEAR(world.time().time() - firstFrame, 8.5, 1.5 * kFrame);
}

TEST_F(SplashTest, ThePolicyLinkOpensOnlyWebAddresses) {
    Splash& s = build();
    step();
    // Covers other schemes, a web address with a line break inside and a bare scheme name without
    // an address.
    for (const char* bad : {"file:///home", "mailto:a@b.c", "ftp://x.org", "https://a.org/\n--x", "HTTPS"})
        s.OpenURL(bad);
    // The scheme is matched without regard to case, and the address is passed on exactly as
    // written.
    s.OpenURL("HTTPS://Example.org/Policy");
    EXPECT_EQ(openedLinks, std::vector<std::string>{"HTTPS://Example.org/Policy"});
}

// Checks the scene data itself: the object paths must exist and the two buttons must be wired to
// the right actions.
TEST_F(SplashTest, TheSplashSceneDataHasTheConsentAndTheAdService) {
    assets->loadScene(world, "scenes/splash.json");
    step();
    EXPECT_TRUE(shown("/SplashCanvas/privacyPanel"));
    EXPECT_NE(world.scene().find("/SplashCanvas/privacyPanel/Card/Agree"), nullptr);
    EXPECT_NE(world.scene().find("/SplashCanvas/privacyPanel/Card/OpenURL"), nullptr);
    EXPECT_NE(world.scene().find("/AdsManagerRefined"), nullptr);
    ASSERT_TRUE(UiSystem::of(world)->tap(object("/SplashCanvas/privacyPanel/Card/OpenURL")));
    ASSERT_EQ(openedLinks.size(), 1u);
    EXPECT_EQ(openedLinks[0].rfind("https://", 0), 0u);
    ASSERT_TRUE(UiSystem::of(world)->tap(object("/SplashCanvas/privacyPanel/Card/Agree")));
    EXPECT_TRUE(shown("/SplashCanvas/loadingPanel"));
    EXPECT_FALSE(shown("/SplashCanvas/privacyPanel"));
}

} // namespace
} // namespace gw::test
