/*
 * Checks coroutine routines and delayed calls that belong to a component and advance as the world
 * steps. The component's routines append words to a shared record, and the tests compare that
 * record after running the world for a given time. Most run lengths stop slightly short of a
 * deadline and then pass it, so the checks do not depend on the exact frame. Routines end when
 * their object is deactivated, while delayed calls keep going until cancelled or until the object
 * is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

using namespace gw;
using gw::test::recorded;

namespace {

struct Sequencer : Component {
    int calls = 0;
    Routine scaled(double s) {
        co_await seconds(s);
        recorded().push_back("scaled");
    }
    Routine real(double s) {
        co_await realSeconds(s);
        recorded().push_back("real");
    }
    Routine frames() {
        recorded().push_back("f0");
        co_await nextFrame();
        recorded().push_back("f1");
        co_await nextFrame();
        recorded().push_back("f2");
    }
    Routine child() {
        co_await seconds(1);
        recorded().push_back("child");
    }
    Routine parent() {
        recorded().push_back("parent-start");
        // The parent stays suspended until the child has run to its end, so "child" is recorded
        // before "parent-end".
        co_await child();
        recorded().push_back("parent-end");
    }
    Routine throws() {
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
    void Tick() {
        ++calls;
        recorded().push_back("tick");
    }
    // Delayed calls find their target through this operation name, so renaming it would break each
    // invoke("Tick", ...) here.
    static void reflect(TypeBuilder<Sequencer>& t) { t.name("Sequencer").op("Tick", &Sequencer::Tick); }
};

class Routines : public gw::test::WorldFixture {
protected:
    Sequencer* seq = nullptr;
    GameObject* obj = nullptr;
    void SetUp() override {
        WorldFixture::SetUp();
        // The record is shared between tests, so words left by an earlier test would spoil the
        // comparisons.
        recorded().clear();
        world.types().add<Sequencer>();
        obj = &world.scene().createObject("seq");
        seq = &obj->addComponent<Sequencer>();
    }
};

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsRun) {
    seq->startRoutine(seq->scaled(0.5));
    seq->startRoutine(seq->real(0.5));
    world.time().setTimeScale(0);
    // Two real seconds pass but no scaled time does, so only the real wait of 0.5 ends.
    run(2.0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"real"}));
    world.time().setTimeScale(1);
    run(0.45);
    EXPECT_EQ(recorded().size(), 1u);
    run(0.1);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, ScaledWaitFollowsTheTimeScale) {
    seq->startRoutine(seq->scaled(1.0));
    world.time().setTimeScale(0.5f);
    // At half speed 1.9 seconds count as 0.95, just short of 1; the further 0.15 brings the total
    // to 1.025.
    run(1.9);
    EXPECT_TRUE(recorded().empty());
    run(0.15);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"scaled"}));
}

TEST_F(Routines, RunsAtOnceUpToTheFirstWaitThenOneStepAFrame) {
    seq->startRoutine(seq->frames());
    // No step has run yet, so the first word must come from within startRoutine itself.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"f0"}));
    step();
    EXPECT_EQ(recorded().back(), "f1");
    step();
    EXPECT_EQ(recorded().back(), "f2");
    // The routine ended after its last word, and a finished routine no longer counts.
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, AwaitingAChildWaitsForItToFinish) {
    seq->startRoutine(seq->parent());
    // The child waits 1 second: at 0.9 nothing has followed the start, and at 1.2 both remaining
    // words are there.
    run(0.9);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"parent-start"}));
    run(0.3);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"parent-start", "child", "parent-end"}));
}

TEST_F(Routines, DeactivationEndsRoutinesAndDestructionEndsEverything) {
    seq->startRoutine(seq->scaled(0.5));
    obj->setActive(false);
    // Switching the object back on does not revive the routine, even though no frame ran in
    // between.
    obj->setActive(true);
    run(1.0);
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(world.routines().count(), 0u);

    seq->startRoutine(seq->scaled(0.5));
    seq->invoke("Tick", 0.5f);
    // Both a routine and a delayed call are pending here, and neither may run once the object is
    // gone.
    world.scene().destroy(*obj);
    run(1.0);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(Routines, ARoutineCannotStartOnAnInactiveObject) {
    obj->setActive(false);
    RoutineHandle h = seq->startRoutine(seq->scaled(0.1));
    // The start is refused through a handle that is not running, and later activation does not
    // start the routine after all.
    EXPECT_FALSE(h.running());
    obj->setActive(true);
    run(0.5);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(Routines, AThrowingRoutineIsLoggedAndStopped) {
    std::vector<std::string> errors;
    world.log().setObserver([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Error) errors.emplace_back(t);
    });
    seq->startRoutine(seq->throws());
    // The exception comes after the first wait; the extra steps show that the routine is not
    // resumed and logged again.
    step(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, DelayedCallsRunByNameAndCancel) {
    seq->invoke("Tick", 0.5f);
    run(0.45);
    EXPECT_EQ(seq->calls, 0);
    EXPECT_TRUE(seq->isInvoking("Tick"));
    run(0.1);
    EXPECT_EQ(seq->calls, 1);
    EXPECT_FALSE(seq->isInvoking("Tick"));

    seq->invoke("Tick", 0.2f);
    seq->invoke("Tick", 0.3f);
    // Drops both pending calls at once, so the count stays at the 1 reached earlier.
    seq->cancelInvokes();
    run(1.0);
    EXPECT_EQ(seq->calls, 1);
}

TEST_F(Routines, DelayedCallsUseScaledTimeAndSurviveDeactivation) {
    seq->invoke("Tick", 0.5f);
    world.time().setTimeScale(0);
    run(2);
    EXPECT_EQ(seq->calls, 0);
    world.time().setTimeScale(1);
    // Unlike a routine, a pending delayed call survives this and still fires after 0.5 scaled
    // seconds.
    obj->setActive(false);
    run(0.6);
    EXPECT_EQ(seq->calls, 1);
}

TEST_F(Routines, RepeatingDelayedCalls) {
    // The first number is the delay before the first call and the second the interval between
    // repeats; a fifth call would be due at 1.1, after the run ends.
    seq->invoke("Tick", 0.1f, 0.25f);
    run(1.0);
    EXPECT_EQ(seq->calls, 4); // 0.1, 0.35, 0.6, 0.85
}

TEST_F(Routines, UnknownDelayedCallIsReported) {
    std::vector<std::string> errors;
    world.log().setObserver([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Error) errors.emplace_back(t);
    });
    seq->invoke("NoSuchThing", 0.1f);
    // The error is there before any step, so the name is checked when the call is requested, and
    // nothing is queued.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchThing"), std::string::npos);
    EXPECT_EQ(world.delayedCalls().count(), 0u);
}

} // namespace
