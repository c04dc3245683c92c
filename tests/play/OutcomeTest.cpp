#include <gtest/gtest.h>

#include "game/play/LevelStars.h"
#include "game/play/RestartConfirm.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

class OutcomeTest : public PlayFixture {
protected:
    /// Starts the completion sequence with `left` seconds on the clock and runs it to its end.
    void completeWith(float left) {
        timer->time = left;
        gm->ShowLevelStatus(true);
        run(level.finishDelay + 5.0);
    }
    /// Gives the banner and the result panel their stars, time-left and best labels.
    void rigResultPanel() {
        auto stars = [&](const char* name) {
            auto row = withText<LevelStars>(name, &canvas->transform());
            for (int i = 0; i < 3; ++i)
                row->stars.push_back(
                    withText<UiImage>(name + std::to_string(i), &row->gameObject().transform()));
            return row;
        };
        gm->winStars = stars("winStars");
        gm->resultStars = stars("resultStars");
        gm->timeLeftText = withText<Text>("timeLeftText", &canvas->transform());
        gm->bestText = withText<Text>("bestText", &canvas->transform());
    }
};

TEST_F(OutcomeTest, RewardAndCompletionTimeTable) {
    struct Case {
        float left;
        int coins;
        const char* rewardText; // the label keeps its authored text in the 500-coin case
        const char* time;
    };
    // Not a number the reward could write, so "left alone" and "written" read differently.
    const char* authored = "(authored)";
    // Each second left pays 7 coins with the fraction dropped: 10.9 gives 76.3, so 76, and 0.1
    // gives 0. From 75 seconds the table expects a flat 500. The time shown is 180 minus the time
    // left, rounded to the nearest second: 169.1 reads 02:49 and 179.9 reads 03:00.
    const Case cases[] = {{75.0f, 500, authored, "01:45"}, {60.0f, 420, "420", "02:00"},
                          {10.9f, 76, "76", "02:49"},      {0.1f, 0, "0", "03:00"},
                          {75.4f, 500, authored, "01:45"}, {30.0f, 210, "210", "02:30"}};
    build();
    for (const Case& c : cases) {
        // The label and the stored total are reset for each case, because the total would
        // otherwise add up and an untouched label would show the previous reward.
        gm->rewardText->setText(authored);
        prefs->setInt("TotalCoinsEarned", 0);
        timer->time = c.left;
        gm->LevelReward();
        EXPECT_EQ(gm->finalReward, c.coins) << c.left;
        EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), c.coins) << c.left;
        EXPECT_EQ(gm->rewardText->text(), c.rewardText) << c.left;
        EXPECT_EQ(gm->timeText->text(), c.time) << c.left;
        EXPECT_EQ(gm->mint + ":" + gm->sec, c.time);
    }
}

TEST_F(OutcomeTest, ARewardedMinuteBeyondTheLevelTimeNeverShowsANegativeTime) {
    level.levelTime = 60;
    build();
    // The time used would be 60 - 100 = -40 seconds, which has to be shown as zero; the reward is
    // still the full 500.
    timer->time = 100.0f;
    gm->LevelReward();
    EXPECT_EQ(gm->timeText->text(), "00:00");
    EXPECT_EQ(gm->finalReward, 500);
}

TEST_F(OutcomeTest, CompletionShowsWinThenCompletePanelPaysAndLogs) {
    build(0, 3);
    // The stored value equals the index being played, so this is the newest level and completing
    // it must raise the value to 4.
    prefs->setInt("TotalLevelsUnlocked", 3);
    std::vector<std::string> events;
    world.setTraceSink([&](const nlohmann::json& e) {
        if (e["ev"] == "analytics") events.push_back(e["name"]);
    });
    timer->time = 50.0f;
    gm->ShowLevelStatus(true);
    EXPECT_TRUE(timer->stopTime);
    EXPECT_TRUE(timer->stopTimeOnPanel);
    run(level.finishDelay + 0.05);
    EXPECT_TRUE(shown(gm->winPanel));
    // Together with the run before, this stops 3.95 seconds after the finish delay, just ahead of
    // the change of panels; the next 0.2 seconds pass it.
    run(3.9);
    EXPECT_FALSE(shown(gm->levelCompletePanel));
    run(0.2);
    EXPECT_TRUE(shown(gm->levelCompletePanel));
    EXPECT_FALSE(shown(gm->winPanel));
    EXPECT_EQ(prefs->getInt("TotalLevelsUnlocked"), 4);
    // Fifty seconds left at 7 coins each make 350.
    EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), 350);
    // The event carries the level's number, index 3 plus one, and is sent once.
    EXPECT_EQ(events, std::vector<std::string>{"Level4Complete"});
}

// The banner and the result panel show the stars of the finish, the result says the time left and
// whether it is the level's best, the best is stored, and the coins count up on the panel.
TEST_F(OutcomeTest, CompletionShowsAndStoresStarsTimeLeftAndBestWhileTheCoinsCountUp) {
    build(0, 6);
    rigResultPanel();
    struct Case {
        float left;
        int stars;
        const char* timeLeft;
        const char* best;
        int storedStars, storedTime;
    };
    // A 180-second level: half of it left earns three stars, a quarter two.
    const Case cases[] = {{50.0f, 2, "00:50", "NEW BEST!", 2, 50},
                          {20.0f, 1, "00:20", "BEST: 00:50 LEFT", 2, 50},
                          {95.4f, 3, "01:35", "NEW BEST!", 3, 95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        timer->stopTime = false;
        timer->time = c.left;
        // A level completes once (a second trigger is ignored), so each case runs the sequence
        // itself, as the next level's controller would.
        gm->startRoutine(gm->LevelComplete());
        run(level.finishDelay + 0.05);
        EXPECT_TRUE(shown(gm->winPanel));
        EXPECT_EQ(gm->winStars->shown(), c.stars);
        EXPECT_EQ(gm->winStars->stars[0]->color, gm->winStars->earnedColor);
        EXPECT_EQ(gm->winStars->stars[2]->color,
                  c.stars == 3 ? gm->winStars->earnedColor : gm->winStars->unearnedColor);
        run(4.0);
        ASSERT_TRUE(shown(gm->levelCompletePanel));
        EXPECT_EQ(gm->resultStars->shown(), c.stars);
        EXPECT_EQ(gm->timeLeftText->text(), c.timeLeft);
        EXPECT_EQ(gm->bestText->text(), c.best);
        EXPECT_EQ(prefs->getInt("CityLevel7Stars"), c.storedStars);
        EXPECT_EQ(prefs->getInt("CityLevel7BestTimeLeft"), c.storedTime);
        // Part-way through the count the label is between nothing and the reward; then it holds it.
        run(0.5);
        const int counted = std::stoi(gm->rewardText->text());
        EXPECT_GT(counted, 0);
        EXPECT_LT(counted, gm->finalReward);
        run(1.0);
        EXPECT_EQ(gm->rewardText->text(), std::to_string(gm->finalReward));
        gm->levelCompletePanel->setActive(false);
    }
}

// The time taken counts every granted minute as played; the stars and the stored best go by the
// time the player would have had left without them, so a second chance finishes the level but sets
// no better record than was earned. The coins go by the clock.
TEST_F(OutcomeTest, ARevivedRunShowsTheTimeItTookAndRecordsOnlyWhatWasEarned) {
    struct Case {
        const char* name;
        int minutes; // rewarded videos watched
        float left;  // on the clock at the finish
        int priorStars, priorTime;
        int stars;
        const char* taken;
        const char* timeLeft;
        const char* best;
        int storedStars, storedTime, coins;
    };
    // A 180-second level.
    const Case cases[] = {
        {"no second chance", 0, 95.4f, 0, 0, 3, "01:25", "01:35", "NEW BEST!", 3, 95, 500},
        {"revived with time left, first finish", 1, 52.0f, 0, 0, 1, "03:08", "00:52", "NEW BEST!", 1, 0, 364},
        {"revived with time left, an earned best stands", 1, 52.0f, 2, 50, 1, "03:08", "00:52",
         "BEST: 00:50 LEFT", 2, 50, 364},
        {"revived just in time", 1, 0.1f, 0, 0, 1, "04:00", "00:00", "NEW BEST!", 1, 0, 0},
        {"revived twice", 2, 75.0f, 1, 10, 1, "03:45", "01:15", "BEST: 00:10 LEFT", 1, 10, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.scene().destroyAllExceptPersistent();
        step();
        prefs->setInt("CityLevel7Stars", c.priorStars);
        prefs->setInt("CityLevel7BestTimeLeft", c.priorTime);
        prefs->setInt("TotalCoinsEarned", 0);
        build(0, 6);
        rigResultPanel();
        for (int i = 0; i < c.minutes; ++i) {
            timer->time = 0.0f; // time is up
            gm->OnVideoADSuccessful();
            gm->ExtraTimeInfoPanel();
        }
        timer->time = c.left;
        gm->ShowLevelStatus(true);
        run(level.finishDelay + 0.05);
        EXPECT_EQ(gm->winStars->shown(), c.stars);
        run(4.0);
        ASSERT_TRUE(shown(gm->levelCompletePanel));
        EXPECT_EQ(gm->timeText->text(), c.taken);
        EXPECT_EQ(gm->resultStars->shown(), c.stars);
        EXPECT_EQ(gm->timeLeftText->text(), c.timeLeft);
        EXPECT_EQ(gm->bestText->text(), c.best);
        EXPECT_EQ(prefs->getInt("CityLevel7Stars"), c.storedStars);
        EXPECT_EQ(prefs->getInt("CityLevel7BestTimeLeft"), c.storedTime);
        EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), c.coins);
    }
}

TEST_F(OutcomeTest, UnlockingTable) {
    struct Case {
        int mode, index, stored, expected;
    };
    const Case cases[] = {
        {0, 5, 5, 6},    // the newest unlocked level opens the next
        {0, 2, 5, 5},    // an older level opens nothing
        {0, 59, 59, 59}, // the last city level stays at count - 1
        {1, 0, 0, 1},    {1, 4, 9, 9}, {1, 29, 29, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " index " << c.index);
        world.scene().destroyAllExceptPersistent();
        step();
        const char* key = c.mode == 0 ? "TotalLevelsUnlocked" : "TotalOffRoadLevelsUnlocked";
        prefs->setInt(key, c.stored);
        prefs->setInt("IsOffRoadModeUnlocked", 1);
        build(c.mode, c.index);
        completeWith(10.0f);
        EXPECT_EQ(prefs->getInt(key), c.expected);
    }
}

TEST_F(OutcomeTest, FirstCompletionOfCityFifteenAnnouncesOffRoadOnce) {
    build(0, 14);
    timer->time = 40.0f;
    gm->ShowLevelStatus(true);
    // The announcement comes later than the usual panel: at 4.4 seconds the win panel is still up,
    // and at 4.6 the off-road panel is shown in place of the complete panel.
    run(level.finishDelay + 4.4);
    EXPECT_TRUE(shown(gm->winPanel));
    run(0.2);
    EXPECT_TRUE(shown(gm->offroadInfoPanel));
    EXPECT_FALSE(shown(gm->levelCompletePanel));
    EXPECT_EQ(prefs->getInt("IsOffRoadModeUnlocked"), 1);

    // The scene is rebuilt but the stored unlock flag stays, so the same level now ends with the
    // ordinary complete panel at its ordinary time.
    world.scene().destroyAllExceptPersistent();
    step();
    build(0, 14);
    timer->time = 40.0f;
    gm->ShowLevelStatus(true);
    run(level.finishDelay + 4.1);
    EXPECT_TRUE(shown(gm->levelCompletePanel));
    EXPECT_FALSE(shown(gm->offroadInfoPanel));
}

TEST_F(OutcomeTest, NextLevelOnTheLastCityLevelGoesHome) {
    build(0, 59);
    gm->NextLevel();
    EXPECT_EQ(prefs->getInt("AllCityLevelsCompleted"), 1);
    // The selection stays on 59, since there is no level after it to select.
    EXPECT_EQ(prefs->getInt("SelectedLevel"), 59);
    EXPECT_TRUE(shown(gm->loadingPanel));
    run(8.1);
    EXPECT_EQ(scenes->activeSceneIndex(), 1);
}

TEST_F(OutcomeTest, NextLevelOnCityElevenLoadsTheCityScene) {
    build(0, 10);
    gm->NextLevel();
    EXPECT_EQ(prefs->getInt("SelectedLevel"), 11);
    EXPECT_EQ(prefs->getInt("AllCityLevelsCompleted"), 0);
    run(7.9);
    // At 7.9 seconds no scene has been loaded yet; the load comes between there and 8.1.
    EXPECT_EQ(scenes->activeSceneIndex(), -1);
    run(0.2);
    EXPECT_EQ(scenes->activeSceneIndex(), 2);
}

TEST_F(OutcomeTest, NextLevelOffRoad) {
    build(1, 29);
    gm->NextLevel();
    EXPECT_EQ(prefs->getInt("AllOffRoadLevelsCompleted"), 1);
    world.scene().destroyAllExceptPersistent();
    step();
    build(1, 3);
    gm->NextLevel();
    EXPECT_EQ(prefs->getInt("SelectedOffRoadLevel"), 4);
    run(8.1);
    EXPECT_EQ(scenes->activeSceneIndex(), 3);
}

TEST_F(OutcomeTest, PauseHoldsTheTimerAndTheTickAndResumeLetsThemGo) {
    build();
    gm->ShowGameplayPanel(); // no drivable vehicle here: the countdown starts at once
    // Twenty seconds is low enough for the tick sound to play, which the pause must then silence.
    timer->time = 20.0f;
    step(2);
    EXPECT_TRUE(timer->tickSound->activeSelf());
    gm->GamePause();
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_TRUE(shown(gm->levelPausePanel));
    float held = timer->time;
    run(3.0);
    EXPECT_EQ(timer->time, held);
    EXPECT_FALSE(timer->tickSound->activeSelf());
    gm->GameResume();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    step(2);
    EXPECT_LT(timer->time, held);
    EXPECT_TRUE(timer->tickSound->activeSelf());
}

TEST_F(OutcomeTest, PauseIsRefusedOnceTheLevelIsCompleting) {
    build();
    gm->ShowGameplayPanel();
    timer->time = 20.0f;
    // The order matters: completion has begun before the pause is asked for, so the pause is
    // refused and the resume that follows must change nothing.
    gm->ShowLevelStatus(true);
    gm->GamePause();
    EXPECT_FALSE(gm->isGamePaused);
    EXPECT_FALSE(shown(gm->levelPausePanel));
    gm->GameResume();
    run(level.finishDelay + 6.0);
    // Had resume cleared the panel hold, the second-chance step would have failed the level.
    EXPECT_FALSE(shown(gm->levelFailPanel));
    EXPECT_TRUE(shown(gm->levelCompletePanel));
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(OutcomeTest, TheRestartQuestionHoldsTheLevelAndGoesBackToWhereThePlayerWas) {
    build();
    gm->ShowGameplayPanel();
    timer->time = 20.0f;
    GameObject& question = world.scene().createObject("restartConfirmPanel", &canvas->transform());
    question.setActive(false);
    auto& confirm = gm->gameObject().addComponent<RestartConfirm>();
    confirm.panel = question.ref();
    struct Case {
        bool pausedFirst;
        float scaleAfter;
    };
    for (const Case c : {Case{false, 1.0f}, Case{true, 0.0f}}) {
        SCOPED_TRACE(c.pausedFirst ? "from the pause panel" : "while playing");
        if (c.pausedFirst) gm->GamePause();
        confirm.AskRestart();
        EXPECT_TRUE(confirm.asking());
        EXPECT_EQ(world.time().timeScale(), 0.0f);
        const float held = timer->time;
        run(2.0);
        EXPECT_EQ(timer->time, held) << "the countdown stands while the question does";
        confirm.CancelRestart();
        EXPECT_FALSE(confirm.asking());
        EXPECT_EQ(world.time().timeScale(), c.scaleAfter);
        EXPECT_EQ(gm->isGamePaused, c.pausedFirst);
        EXPECT_EQ(shown(gm->levelPausePanel), c.pausedFirst);
        if (c.pausedFirst) gm->GameResume();
    }
    // Not once the level is completing, as the pause.
    gm->ShowLevelStatus(true);
    confirm.AskRestart();
    EXPECT_FALSE(confirm.asking());
}

TEST_F(OutcomeTest, HomeAndRestartAskForAnInterstitialOnlyWhenNotPaused) {
    struct Case {
        bool paused;
        bool restart;
        int interstitials;
        int scene;
    };
    // The count is one in each case: a pause has already asked for the advert, so leaving from it
    // does not ask again, while leaving unpaused asks itself.
    for (const Case& c : {Case{false, false, 1, 1}, Case{true, false, 1, 1}, Case{false, true, 1, 2},
                          Case{true, true, 1, 2}}) {
        world.scene().destroyAllExceptPersistent();
        step();
        build();
        int count = 0;
        world.setTraceSink([&](const nlohmann::json& e) {
            if (e["ev"] == "ads" && e["call"] == "ShowInterstitialMenu") ++count;
        });
        if (c.paused) gm->GamePause(); // the pause itself asks for one
        c.restart ? gm->Restart() : gm->Home();
        EXPECT_EQ(count, c.interstitials);
        EXPECT_EQ(world.time().timeScale(), 1.0f);
        run(8.1);
        EXPECT_EQ(scenes->activeSceneIndex(), c.scene);
        // The sink holds a reference to this round's count, so it is removed before that variable
        // goes out of scope.
        world.setTraceSink({});
    }
}

TEST_F(OutcomeTest, ResumeWithTheBulldozerPanelKeepsDrivingControlsHidden) {
    build();
    // The panel is already open before the pause, so resuming must bring back that state and not
    // the driving controls.
    gm->bulldozerUIPanel->setActive(true);
    gm->GamePause();
    gm->GameResume();
    EXPECT_FALSE(shown(gm->raceUIPanel));
}

} // namespace
} // namespace gw::test
