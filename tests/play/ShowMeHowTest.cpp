// "Show me how": the failures in a row kept per level, the offer on the fail and pause panels from
// the second one, a run the bot finishes paying nothing and offering the level again, and any input
// of the player's handing the level back.
#include <gtest/gtest.h>

#include "game/play/ShowMeHow.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

// Adds ShowMeHow to the controller's object through the onManager hook. The pointer how is
// therefore null until build() has run.
class ShowMeHowTest : public PlayFixture {
protected:
    ShowMeHow* how = nullptr;
    void SetUp() override {
        PlayFixture::SetUp();
        // Only stored here and called from within build(), when gm and canvas exist. The panels
        // belong to the scene's open construction, so they can't be made earlier.
        onManager = [this](GameObject& managerObject) {
            how = &managerObject.addComponent<ShowMeHow>();
            how->failOffer = panel("failOffer");
            how->pauseOffer = panel("pauseOffer");
            how->caption = panel("caption");
            how->captionText = withText<Text>("captionText", &how->caption->transform());
            how->donePanel = panel("donePanel");
            gm->showMeHow = how->ref<ShowMeHow>();
        };
    }
    std::vector<std::string> events;
    // Call it before build(), or the level's start event is missed. Other kinds of trace event are
    // dropped, and the names keep their order.
    void recordEvents() {
        world.setTraceSink([this](const nlohmann::json& e) {
            if (e["ev"] == "analytics") events.push_back(e["name"]);
        });
    }
};

// The index counts from 0 and the key from 1, so city index 59 gives CityLevel60Fails. A mode
// without levels and a negative index both give an empty key.
TEST_F(ShowMeHowTest, FailuresAreKeptPerLevelBesideItsBestResult) {
    EXPECT_EQ(ShowMeHow::failsKey(0, 0), "CityLevel1Fails");
    EXPECT_EQ(ShowMeHow::failsKey(0, 59), "CityLevel60Fails");
    EXPECT_EQ(ShowMeHow::failsKey(1, 11), "OffRoadLevel12Fails");
    EXPECT_EQ(ShowMeHow::failsKey(2, 0), "");
    EXPECT_EQ(ShowMeHow::failsKey(0, -1), "");
}

// The stored count before the level, the count after one more failure, and whether the fail panel
// then makes the offer.
struct OfferCase {
    int mode, index, before, after;
    bool offered;
};
class ShowMeHowOffer : public ShowMeHowTest, public ::testing::WithParamInterface<OfferCase> {};

// The pause panel goes by the count stored when the level starts, the fail panel by the count that
// includes the new failure. With 1 stored, the pause offer is hidden at first; the failure makes
// it 2 and the fail panel offers.
TEST_P(ShowMeHowOffer, StandsFromTheSecondFailureInARow) {
    const OfferCase& c = GetParam();
    prefs->setInt(ShowMeHow::failsKey(c.mode, c.index), c.before);
    build(c.mode, c.index);
    EXPECT_EQ(shown(how->pauseOffer), c.before >= 2);
    gm->ShowLevelStatus(false);
    run(0.1);
    EXPECT_TRUE(shown(gm->levelFailPanel));
    EXPECT_EQ(prefs->getInt(ShowMeHow::failsKey(c.mode, c.index)), c.after);
    EXPECT_EQ(shown(how->failOffer), c.offered);
    EXPECT_FALSE(how->watching);
}

// A negative stored count is treated as 0: from -3 one failure leads to 1, not -2, and so to no
// offer.
INSTANTIATE_TEST_SUITE_P(Failures, ShowMeHowOffer,
                         ::testing::Values(OfferCase{0, 4, 0, 1, false}, OfferCase{0, 4, 1, 2, true},
                                           OfferCase{0, 4, 5, 6, true}, OfferCase{1, 2, 1, 2, true},
                                           OfferCase{0, 4, -3, 1, false}));

// Watch() doesn't start the bot in the running level: it leaves a request in prefs and loads the
// scene anew, so the request has to outlive the scene change. 8.1 s is enough for the loading
// panel and the switch to scene 2.
TEST_F(ShowMeHowTest, WatchRestartsTheLevelForTheBotToPlay) {
    prefs->setInt("CityLevel5Fails", 2);
    build(0, 4);
    how->Watch();
    EXPECT_EQ(prefs->getInt(ShowMeHow::kPendingKey), 1);
    EXPECT_TRUE(shown(gm->loadingPanel));
    run(8.1);
    EXPECT_EQ(scenes->activeSceneIndex(), 2);
}

TEST_F(ShowMeHowTest, ALevelTheBotFinishesPaysNothingUnlocksNothingAndIsOfferedAgain) {
    // Stored by hand, as Watch() would leave it, so that build() opens straight into a bot's run.
    prefs->setInt(ShowMeHow::kPendingKey, 1);
    prefs->setInt("CityLevel4Fails", 2);
    prefs->setInt("TotalLevelsUnlocked", 3);
    recordEvents();
    build(0, 3);
    EXPECT_EQ(prefs->getInt(ShowMeHow::kPendingKey), 0) << "the request is used up as the level starts";
    EXPECT_TRUE(how->botPlaying);
    EXPECT_TRUE(shown(how->caption));
    EXPECT_EQ(how->captionText->text(), "Watching: the bot plays this level");
    EXPECT_FALSE(shown(how->pauseOffer));
    // The same clock value as in the take-over test, where the player's finish pays 350 coins, so
    // the missing payment here is due to the bot.
    timer->time = 50.0f;
    gm->ShowLevelStatus(true);
    EXPECT_FALSE(shown(how->caption));
    // With the default delay of 0.5 this is 4.7 s, the same wait after which a player's finish
    // shows levelCompletePanel.
    run(level.finishDelay + 4.2);
    EXPECT_TRUE(shown(how->donePanel));
    EXPECT_FALSE(shown(gm->levelCompletePanel));
    EXPECT_FALSE(shown(gm->winPanel));
    EXPECT_EQ(prefs->getInt("TotalLevelsUnlocked"), 3);
    // Checks for the key rather than a value of 0, so that even writing a zero would fail.
    EXPECT_FALSE(prefs->hasKey("TotalCoinsEarned"));
    EXPECT_FALSE(prefs->hasKey("CityLevel4Stars"));
    EXPECT_EQ(prefs->getInt("CityLevel4Fails"), 2) << "the offer still stands";
    // The exact list also rules out an ordinary completion event.
    EXPECT_EQ(events, (std::vector<std::string>{"Level4Start", "Level4ShowMeHow", "Level4ShowMeHowDone"}));
}

struct TakeOverCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture anything and work on the
    // Input alone.
    void (*act)(Input&);
    bool takesOver;
};
class ShowMeHowTakeOver : public ShowMeHowTest, public ::testing::WithParamInterface<TakeOverCase> {};

// Starts a bot's run, gives one input and steps one frame. Input from the bot's own sources must
// leave the run as it is, and those cases end early; the others go on to a finish that pays and
// clears the failures.
TEST_P(ShowMeHowTakeOver, AnyInputOfThePlayersTakesOverAndTheFinishIsTheirs) {
    const TakeOverCase& c = GetParam();
    prefs->setInt(ShowMeHow::kPendingKey, 1);
    prefs->setInt("CityLevel2Fails", 3);
    build(0, 1);
    run(0.5);
    ASSERT_TRUE(how->botPlaying);
    c.act(world.input());
    step();
    EXPECT_EQ(how->botPlaying, !c.takesOver);
    EXPECT_EQ(how->takenOver, c.takesOver);
    if (!c.takesOver) return;
    EXPECT_EQ(how->captionText->text(), "Your turn: the level is yours to finish");
    EXPECT_TRUE(shown(how->pauseOffer)) << "the pause panel offers it again from now on";
    // The take-over caption is temporary and is gone within 3.1 s.
    run(3.1);
    EXPECT_FALSE(shown(how->caption));
    timer->time = 50.0f;
    gm->ShowLevelStatus(true);
    run(level.finishDelay + 4.2);
    EXPECT_TRUE(shown(gm->levelCompletePanel));
    EXPECT_FALSE(shown(how->donePanel));
    EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), 350);
    EXPECT_EQ(prefs->getInt("CityLevel2Fails"), 0) << "a finish of the player's own ends the run of failures";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ShowMeHowTakeOver,
    ::testing::Values(
        TakeOverCase{"Key", [](Input& in) { in.setKey("h", true); }, true},
        TakeOverCase{"Click",
                     [](Input& in) {
                         // Differs from the BotTap row only in the pointer id: 0 is taken as the
                         // player's, 42 as the bot's. Axes are told apart in the same way, by
                         // source name.
                         in.pushPointer({0, PointerPhase::Down, {5, 5}});
                     },
                     true},
        TakeOverCase{"Stick", [](Input& in) { in.setAxisSource("Horizontal", "gamepad", -0.9f); }, true},
        TakeOverCase{"BotTap",
                     [](Input& in) {
                         in.pushPointer({42, PointerPhase::Down, {5, 5}});
                     },
                     false},
        TakeOverCase{"BotPedal", [](Input& in) { in.setAxisSource("Vertical", "bot", 1.0f); }, false}),
    [](const ::testing::TestParamInfo<TakeOverCase>& info) { return std::string(info.param.what); });

// The stored count stays at 2 instead of rising to 3, and as 2 is enough for the offer, the fail
// panel still shows it.
TEST_F(ShowMeHowTest, AFailureWhileTheBotPlaysIsNotThePlayers) {
    prefs->setInt(ShowMeHow::kPendingKey, 1);
    prefs->setInt("CityLevel1Fails", 2);
    build(0, 0);
    gm->ShowLevelStatus(false);
    run(0.1);
    EXPECT_EQ(prefs->getInt("CityLevel1Fails"), 2);
    EXPECT_TRUE(shown(how->failOffer));
    EXPECT_FALSE(shown(how->caption));
}

} // namespace
} // namespace gw::test
