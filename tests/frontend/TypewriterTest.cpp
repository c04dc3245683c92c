/*
 * Drives the typewriter component on game time and watches what it does to a label, a sound source
 * and two controls. Once activated it takes the label's text as its story, empties the label,
 * waits half a second and then gives the text back one step every 0.08 s. The skip control appears
 * when the text is whole, and the finish control is offered while typing goes on. The tests build
 * the scene first and then step the world frame by frame, either collecting each change of the
 * label with its time or looking at the state after a given span.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/play/UITextTypeWritter.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

class TypewriterTest : public FrontendFixture {
protected:
    Text* label = nullptr;
    AudioSource* source = nullptr;
    GameObject* skip = nullptr;
    GameObject* finish = nullptr;
    std::vector<std::pair<double, std::string>> shownAt; // game time of every change of the label

    // Wires a label, a sound source and the two controls to a typewriter and starts it. The label
    // must hold its text before activation, because that is when the story is read and the label
    // emptied.
    UITextTypeWritter& build(const std::string& text, bool muted = false) {
        GameObject& l = world.scene().createObject("Objective");
        label = &l.addComponent<Text>();
        label->setText(text);
        source = &l.addComponent<AudioSource>();
        source->mute = muted;
        skip = &world.scene().createObject("skip");
        skip->setActive(false);
        GameObject& w = world.scene().createObject("Typewriter");
        // Kept inactive while the references are filled in, since activation starts the reveal and
        // needs them all.
        w.setActive(false);
        auto& t = w.addComponent<UITextTypeWritter>();
        t.txt = label->ref<Text>();
        t.audioSource = source->ref<AudioSource>();
        t.skip = skip->ref();
        finish = &world.scene().createObject("finish");
        finish->setActive(false);
        t.finishControl = finish->ref();
        w.setActive(true); // created now: the reveal starts
        return t;
    }
    // Steps through the given span of game time and appends each new label text with the time of
    // its frame. The text present at the call is the baseline, so the empty start is not an entry.
    void record(double seconds) {
        double end = world.time().time() + seconds;
        std::string last = label->text();
        // The small margin keeps rounding in the summed frame times from adding one more frame.
        while (world.time().time() < end - 1e-9) {
            step();
            if (label->text() != last) shownAt.emplace_back(world.time().time(), last = label->text());
        }
    }
};

TEST_F(TypewriterTest, RevealsOneCharacterEvery80MillisecondsAfterHalfASecond) {
    prefs->setInt("SoundValue", 1);
    auto& t = build("Dig!", /*muted=*/true);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(t.story, "Dig!");
    EXPECT_FALSE(source->mute) << "sound on unmutes the typing";
    int clicks = 0;
    // Does the work of record() by hand, because the sound source has to be looked at in the same
    // frame in which the label grows.
    double end = world.time().time() + 1.0;
    std::string last;
    while (world.time().time() < end) {
        step();
        if (label->text() != last) {
            shownAt.emplace_back(world.time().time(), last = label->text());
            clicks += source->oneShotCount() > 0 ? 1 : 0;
        }
    }
    ASSERT_EQ(shownAt.size(), 4u);
    const char* expected[] = {"D", "Di", "Dig", "Dig!"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shownAt[i].second, expected[i]);
        // Each wait ends on the first frame after its time is up.
        const double due = 0.5 + 0.08 * double(i);
        // The times are absolute, so this relies on the reveal starting with the clock at about
        // zero. The fourth character is due at 0.5 + 3 * 0.08 = 0.74 s and may come up to two
        // frames late.
        EXPECT_GE(shownAt[i].first, due - 1e-6) << i;
        EXPECT_LT(shownAt[i].first, due + 2.0 * kFrame) << i;
    }
    EXPECT_EQ(clicks, 4);
    EXPECT_TRUE(skip->activeSelf());
}

TEST_F(TypewriterTest, SoundOffRevealsAtTheSamePaceSilently) {
    prefs->setInt("SoundValue", 0);
    build("Go");
    // Long enough for both characters, due at 0.5 and 0.58 s.
    record(0.75);
    EXPECT_TRUE(source->mute);
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_NEAR(shownAt[1].first, 0.58, 2.0 * kFrame);
}

TEST_F(TypewriterTest, AnUnknownSoundValueLeavesTheMuteStateAlone) {
    prefs->setInt("SoundValue", 7);
    // Starts muted because a value of 1 would clear the mute: if 7 were taken for sound on, the
    // check below would fail.
    build("x", /*muted=*/true);
    EXPECT_TRUE(source->mute);
}

TEST_F(TypewriterTest, AnEmptyLabelShowsSkipAfterHalfASecondWithoutASound) {
    build("");
    run(0.45);
    EXPECT_FALSE(skip->activeSelf());
    // The two spans, 0.45 and then 0.55 s in all, bracket the half-second wait.
    run(0.1);
    EXPECT_TRUE(skip->activeSelf());
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(TypewriterTest, AFrozenClockPausesTheReveal) {
    build("Lift");
    // By now the characters due at 0.5 and 0.58 s are out, and the next is due at 0.66 s.
    run(0.6);
    const std::string before = label->text();
    world.time().setTimeScale(0.0f);
    // record() would not return here, as its loop ends on game time and that stands still at scale
    // 0.
    run(2.0);
    EXPECT_EQ(label->text(), before);
    world.time().setTimeScale(1.0f);
    run(1.0);
    EXPECT_EQ(label->text(), "Lift");
}

TEST_F(TypewriterTest, AHundredCharactersAreWholeBeforeTheObjectiveCardClosesAt8AndAHalfSeconds) {
    // 0.08 s is not a whole number of 60 Hz frames: waits that each start from the frame that ended
    // the last one would take 0.083 s a character and leave this text cut off at 8.5 s.
    const std::string text(100, 'x');
    // 0.5 + 100 * 0.08 = 8.5 s. The last character itself is due one step earlier, at 8.42 s.
    EXPECT_DOUBLE_EQ(UITextTypeWritter::revealSeconds(text), 8.5);
    build(text);
    record(8.5);
    ASSERT_FALSE(shownAt.empty());
    EXPECT_EQ(shownAt.back().second, text);
    EXPECT_LE(shownAt.back().first, 8.5);
    EXPECT_TRUE(skip->activeSelf());
}

TEST_F(TypewriterTest, FinishShowsTheWholeTextAtOnceAndOnlyOnce) {
    auto& t = build("Drive to the pad, then dig.");
    EXPECT_TRUE(finish->activeSelf()) << "the press that finishes the typing is offered while it types";
    run(0.7);
    ASSERT_TRUE(t.typing());
    t.Finish();
    EXPECT_EQ(label->text(), "Drive to the pad, then dig.");
    EXPECT_FALSE(t.typing());
    EXPECT_TRUE(skip->activeSelf());
    EXPECT_FALSE(finish->activeSelf());
    // Runs on to 3.7 s, past the 2.58 s at which the last of the 27 characters was due, so a
    // routine still typing would show.
    run(3.0);
    EXPECT_EQ(label->text(), "Drive to the pad, then dig.") << "the routine types nothing more";
    // Hidden by hand so that a second Finish which still acted would give itself away by showing
    // it again.
    skip->setActive(false);
    t.Finish(); // the text is whole: a second press does nothing
    EXPECT_FALSE(skip->activeSelf());
}

TEST_F(TypewriterTest, FinishDuringTheFirstHalfSecondShowsEverything) {
    auto& t = build("Lift");
    run(0.1);
    t.Finish();
    EXPECT_EQ(label->text(), "Lift");
    run(1.0);
    EXPECT_EQ(label->text(), "Lift");
    // Neither the opening wait nor Finish plays a typing sound.
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(TypewriterTest, CharactersAreRevealedWholeAndCountedInUtf16Units) {
    // é and € are one unit each, the emoji two (its second step appends nothing).
    EXPECT_EQ(UITextTypeWritter::revealUnits("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x9C"),
              (std::vector<std::string>{"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\x9C", ""}));
    // A broken sequence is one step per stray byte, never a crash or a lost tail.
    EXPECT_EQ(UITextTypeWritter::revealUnits("\xE2\x82x"), (std::vector<std::string>{"\xE2", "\x82", "x"}));
    // No steps at all fits the empty label above, where skip comes after the opening wait alone.
    EXPECT_TRUE(UITextTypeWritter::revealUnits("").empty());
}

} // namespace
} // namespace gw::test
