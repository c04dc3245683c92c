/*
 * Runs the level countdown in a built play scene, by setting the clock just above a moment of
 * interest and stepping frames. When time is up the game freezes at time scale 0 and the watch-ad
 * panel opens with a five-second countdown of its own. From there the tests follow the ways out:
 * the offer runs out, the player declines, a rewarded video grants a minute, or a video is closed
 * early. Both failing and going on must bring the time scale back to 1.
 */
#include <gtest/gtest.h>

#include "game/services/AdsManagerRefined.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

// Tests call running() first, then place the clock with frameEndingAt() or by writing timer->time.
// The scene, the timer and the game manager come from the base fixture.
class TimerTest : public PlayFixture {
protected:
    void running() {
        build();
        gm->ShowGameplayPanel(); // no drivable vehicle: the countdown runs at once
    }
    /// One counted frame that ends with `left` seconds on the clock.
    void frameEndingAt(float left) {
        // The step takes one kFrame off, so the frame is added beforehand to land on `left`.
        timer->time = left + kFrame;
        step();
    }
};

TEST_F(TimerTest, TakesTheLevelTimeOnItsFirstFrame) {
    // The limit must be set before build(), because the timer has already taken it when build()
    // returns.
    level.levelTime = 90;
    build();
    EXPECT_FLOAT_EQ(timer->time, 90.0f);
}

TEST_F(TimerTest, DisplayTable) {
    running();
    struct Case {
        float left;
        const char* shown;
    };
    // The time is rounded to the nearest second before it is split into minutes and seconds. That
    // is why 59.7 shows "01:00" and not "00:60", and why 0.4 already shows "00:00" although time
    // is left.
    for (const Case& c :
         {Case{90.0f, "01:30"}, Case{89.51f, "01:30"}, Case{89.49f, "01:29"}, Case{59.7f, "01:00"},
          Case{59.4f, "00:59"}, Case{65.0f, "01:05"}, Case{0.4f, "00:00"}, Case{600.0f, "10:00"}}) {
        frameEndingAt(c.left);
        EXPECT_EQ(timer->timerText->text(), c.shown) << c.left;
        EXPECT_EQ(timer->minutes + ":" + timer->seconds, c.shown);
    }
}

TEST_F(TimerTest, LevelsFinishedOnTheSameFrameHaveTakenTheSameTimeWhateverTheirLimit) {
    // 3570 frames are 59.5 s; a float countdown from 150 s reads 59.503 taken, from 160 s 59.498,
    // which round to different seconds.
    running();
    for (float limit : {150.0f, 160.0f}) {
        timer->time = limit;
        step(3570);
        // The tolerance is far below the drift of about 0.003 s described above, so a countdown
        // that gathers float error fails here.
        EXPECT_NEAR(limit - timer->time, 3570 * double(kFrame), 1e-4) << limit;
    }
}

TEST_F(TimerTest, WarningsAtTheirBoundaries) {
    running();
    // Both limits are strict. At exactly 30 nothing has changed; just below it the text turns red
    // and the warning shows. At exactly 25 the warning is still up; just below it the ticking
    // sound takes over while the text stays red.
    frameEndingAt(30.0f);
    EXPECT_EQ(timer->timerText->color, Color(1.0f));
    EXPECT_FALSE(shown(gm->timeWarning));
    frameEndingAt(29.99f);
    EXPECT_EQ(timer->timerText->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(shown(gm->timeWarning));
    EXPECT_FALSE(timer->tickSound->activeSelf());
    frameEndingAt(25.0f);
    EXPECT_TRUE(shown(gm->timeWarning));
    EXPECT_FALSE(timer->tickSound->activeSelf());
    frameEndingAt(24.99f);
    EXPECT_FALSE(shown(gm->timeWarning));
    EXPECT_TRUE(timer->tickSound->activeSelf());
    EXPECT_EQ(timer->timerText->color, Color(1, 0, 0, 1));
}

TEST_F(TimerTest, TimeUpAtExactlyAFiftiethOfASecond) {
    running();
    timer->time = 0.06f;
    timer->startTimer = false; // hold the clock where it is set
    step();
    EXPECT_FALSE(timer->stopTime);
    // 0.05 itself already counts as time up, while 0.06 does not.
    timer->time = 0.05f;
    step();
    EXPECT_TRUE(timer->stopTime);
    EXPECT_TRUE(shown(gm->watchADPanel));
    EXPECT_EQ(world.time().timeScale(), 0.0f);
}

TEST_F(TimerTest, TimeUpOfflineFailsFiveRealSecondsLaterWithTimeScaleBack) {
    running();
    app->setReachability(Reachability::NotReachable);
    std::vector<std::string> events;
    // Collects the names of the analytics events, so that the end of the test can tell one
    // reported failure from none or from two.
    world.setTraceSink([&](const nlohmann::json& e) {
        if (e["ev"] == "analytics") events.push_back(e["name"]);
    });
    timer->time = 0.05f;
    step();
    ASSERT_TRUE(timer->stopTime);
    gm->ExtraTimeOnAD(); // no network: only the message
    EXPECT_TRUE(gm->internetText->gameObject().activeSelf());
    EXPECT_FALSE(timer->stopSpinner);
    // The offer counts real seconds, since the time scale is 0. After 2.0 s it shows 3, at 4.9 s
    // in all it is still open, and at 5.1 s it has closed.
    run(2.0);
    EXPECT_EQ(gm->countdownText->text(), "3");
    run(2.9);
    EXPECT_FALSE(shown(gm->levelFailPanel));
    EXPECT_TRUE(shown(gm->watchADPanel));
    run(0.2);
    EXPECT_FALSE(shown(gm->watchADPanel));
    EXPECT_FALSE(timer->gameObject().activeSelf());
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    // The fail panel is looked for two frames after the offer closes, not on the same frame.
    step(2);
    EXPECT_TRUE(shown(gm->levelFailPanel));
    EXPECT_EQ(events, std::vector<std::string>{"Level1Fail"});
}

TEST_F(TimerTest, DecliningFailsAtOnceWithTimeScaleBack) {
    running();
    timer->time = 0.0f;
    step();
    // Declining ends the offer without waiting for the rest of its five seconds.
    gm->NoThanksFunction();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(shown(gm->watchADPanel));
    step(2);
    EXPECT_TRUE(shown(gm->levelFailPanel));
}

TEST_F(TimerTest, ARewardedMinuteContinuesAtOneMinuteWithTheOfferReadyAgain) {
    running();
    timer->time = 0.05f;
    step();
    run(2.0);
    timer->stopSpinner = true; // the video is showing
    gm->OnVideoADSuccessful();
    EXPECT_TRUE(shown(gm->infoPanel));
    EXPECT_FALSE(shown(gm->watchADPanel));
    // The reward refills the spinner and its countdown, otherwise the next time-up would go on
    // from the 3 seconds left of this offer.
    EXPECT_FLOAT_EQ(gm->spinnerImage->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(gm->countdown, 5.0f);
    run(1.0); // still frozen until the player continues
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    // The clock behind the panel already shows the minute it announces.
    EXPECT_EQ(timer->timerText->text(), "01:00");
    EXPECT_EQ(timer->timerText->color, Color(1.0f));
    // Leaving the info panel is what starts time again; the reward alone keeps the game frozen.
    gm->ExtraTimeInfoPanel();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_EQ(timer->timerText->color, Color(1.0f));
    step();
    EXPECT_EQ(timer->timerText->text(), "01:00");
    // The next time-up offers the full five seconds again.
    timer->time = 0.0f;
    step();
    EXPECT_TRUE(shown(gm->watchADPanel));
    // The tolerance leaves room for a frame of the new countdown, which takes about 0.003 off the
    // fill (1/60 s of 5 s).
    EXPECT_NEAR(gm->spinnerImage->fillAmount(), 1.0f, 0.01f);
    EXPECT_EQ(gm->countdownText->text(), "5");
}

TEST_F(TimerTest, TheAdServicesReviveEventGrantsTheMinuteToTheLiveController) {
    // The event is static and outlives each scene, so subscribers are counted against this
    // starting value and not against zero.
    std::size_t before = AdsManagerRefined::onRevive.subscriberCount();
    running();
    EXPECT_EQ(AdsManagerRefined::onRevive.subscriberCount(), before + 1);
    timer->time = 0.0f;
    step();
    AdsManagerRefined::onRevive.invoke();
    EXPECT_TRUE(shown(gm->infoPanel));
    EXPECT_NEAR(timer->time, 60.0f, 0.05f);
    // Once the scene is gone nobody answers: the event has no dangling subscriber.
    world.scene().destroyAllExceptPersistent();
    step();
    EXPECT_EQ(AdsManagerRefined::onRevive.subscriberCount(), before);
    AdsManagerRefined::onRevive.invoke();
}

TEST_F(TimerTest, AVideoClosedEarlyKeepsTheSpinnerHeld) {
    running();
    timer->time = 0.0f;
    step();
    timer->stopSpinner = true;
    float fill = gm->spinnerImage->fillAmount();
    // Ten seconds is twice the length of the offer, so a spinner that was not held would have run
    // out and failed the level.
    run(10.0);
    EXPECT_FLOAT_EQ(gm->spinnerImage->fillAmount(), fill);
    EXPECT_FALSE(shown(gm->levelFailPanel));
    gm->ADClosedOnPartialVideo();
    // Closing the video early refills the spinner but does not release it: stopSpinner stays set.
    EXPECT_FLOAT_EQ(gm->spinnerImage->fillAmount(), 1.0f);
    EXPECT_TRUE(timer->stopSpinner);
}

} // namespace
} // namespace gw::test
