// Path walkers: speed, pauses, resume, repetition, moving onto the path and per-waypoint events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/paths/NavPathWalker.h"
#include "engine/paths/PathTypes.h"
#include "engine/paths/PathWalker.h"
#include "engine/physics/BoxCollider.h"

namespace gw {
namespace {

// A car with a PathWalker is driven along an L-shaped path of two 10-unit legs, 2 s each at speed
// 5, and its position is compared after whole numbers of 0.02 s frames. The waypoints' event lists
// call an operation on a recorder with the waypoint's index, so the recorded list shows which
// waypoints were reached and in what order. Tests change the walker's fields first, then call
// StartMove and step the world. The last test builds its own world, where a walker steers a
// navigation agent instead of moving the object itself.
constexpr float kFrame = 1.0f / 50.0f;

// What per-waypoint events call in data: an operation with the waypoint's number.
class Recorder : public Component {
public:
    std::vector<int> marks;
    void Mark(int i) { marks.push_back(i); }
    static void reflect(TypeBuilder<Recorder>& t) {
        t.name("Recorder");
        // The name given here is the one the fixture looks up to bind the events, so the two must
        // match.
        t.op("Mark", &Recorder::Mark);
    }
};

// The raw pointers refer to objects and components the world holds, so they are good just as long
// as the world is and the car isn't destroyed.
struct WalkerFixture : ::testing::Test {
    World world;
    PathWalker* walker = nullptr;
    Recorder* recorder = nullptr;
    GameObject* mover = nullptr;

    // An L: (0,0,0) -> (10,0,0) -> (10,0,10), walked at 5 units a second.
    void SetUp() override {
        registerPathTypes(world.types());
        const TypeInfo& rec = world.types().add<Recorder>();
        GameObject& pathObj = world.scene().createObject("Path");
        auto& path = pathObj.addComponent<WaypointPath>();
        path.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        mover = &world.scene().createObject("Car");
        // Twenty units off the path, so being placed on the first waypoint and travelling to it
        // give clearly different positions.
        mover->transform().setPosition({0, 0, -20});
        recorder = &mover->addComponent<Recorder>();
        walker = &mover->addComponent<PathWalker>();
        walker->path = path.ref<WaypointPath>();
        walker->speed = 5.0f;
        // Set before the first frame runs; otherwise the walker would start by itself and the
        // tests couldn't choose the moment.
        walker->onStart = false;
        // One event list per waypoint, matched by index.
        walker->events.resize(3);
        for (int i = 0; i < 3; ++i) {
            EventList::Entry e;
            e.target = mover->ref();
            e.type = &rec;
            e.op = rec.op("Mark");
            // The index travels as the operation's argument, so one operation serves all three
            // lists and still tells them apart.
            e.arg = i;
            walker->events[static_cast<std::size_t>(i)].addEntry(e);
        }
    }
    void seconds(float s) {
        // Rounded, not cut off: 0.2 / 0.02 in floats may come out just under 10, and truncation
        // would then lose a frame.
        int n = static_cast<int>(std::lround(s / kFrame));
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }
    Vec3 pos() const { return mover->transform().position(); }
};

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(WalkerFixture, WalksThePathAtItsSpeedRaisingEachWaypointsEventsInOrder) {
    walker->StartMove();
    // No frame has run yet, so StartMove itself must have put the car on the path.
    expectNear(pos(), {0, 0, 0});
    EXPECT_EQ(recorder->marks, std::vector<int>{0})
        << "placed on the first waypoint, which counts as reached";
    seconds(1.0f);
    expectNear(pos(), {5, 0, 0});
    EXPECT_NEAR(mover->transform().forward().x, 1.0f, 1e-4f) << "faces the way it goes";
    seconds(1.0f);
    EXPECT_EQ(recorder->marks, (std::vector<int>{0, 1}));
    // Four seconds in all make 20 units, the full length of the L.
    seconds(2.0f);
    expectNear(pos(), {10, 0, 10});
    EXPECT_EQ(recorder->marks, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(walker->isMoving()) << "no repetition: it stops at the end";
    // A further second at the end checks that the last waypoint's event isn't raised again while
    // the car stands on it.
    seconds(1.0f);
    EXPECT_EQ(recorder->marks.size(), 3u);
}

TEST_F(WalkerFixture, StartsOnItsFirstFrameWhenAsked) {
    GameObject& other = world.scene().createObject("Other");
    // onStart is left at its default here, unlike the fixture's walker.
    auto& w = other.addComponent<PathWalker>();
    w.path = walker->path;
    w.speed = 5.0f;
    world.step(kFrame);
    EXPECT_TRUE(w.isMoving());
    EXPECT_FALSE(walker->isMoving()) << "this one was made with onStart off before its first frame";
}

TEST_F(WalkerFixture, PauseForATimeGoesOnByItself) {
    walker->StartMove();
    seconds(1.0f);
    walker->Pause(1.5f);
    Vec3 held = pos();
    seconds(1.4f);
    expectNear(pos(), held);
    EXPECT_TRUE(walker->isPaused());
    // 1.6 s after the pause began, so it ended 0.1 s ago and the car has already moved on a
    // little.
    seconds(0.2f);
    EXPECT_FALSE(walker->isPaused());
    EXPECT_GT(pos().x, held.x);
    seconds(0.4f); // 1.5 s of walking in all
    expectNear(pos(), {7.5f, 0, 0}, 1e-3f);
}

TEST_F(WalkerFixture, PauseOfZeroWaitsUntilResumed) {
    walker->StartMove();
    seconds(0.4f);
    // Zero means no time limit, not a pause that ends at once.
    walker->Pause(0.0f);
    Vec3 held = pos();
    seconds(5.0f);
    expectNear(pos(), held);
    walker->Resume();
    seconds(0.4f);
    // 0.4 s before and 0.4 s after the pause make 0.8 s of walking, or 4 units.
    expectNear(pos(), {4, 0, 0}, 1e-3f);
}

TEST_F(WalkerFixture, TimedPauseStandsStillWhileTheGameIsFrozen) {
    walker->StartMove();
    walker->Pause(1.0f);
    // Pause time is counted in game time: 3 s of frames at scale 0 use up none of the 1 s pause.
    world.time().setTimeScale(0.0f);
    seconds(3.0f);
    EXPECT_TRUE(walker->isPaused());
    world.time().setTimeScale(1.0f);
    seconds(1.2f);
    EXPECT_FALSE(walker->isPaused());
}

TEST_F(WalkerFixture, PauseCalledByAWaypointEventHoldsThereAndRaisesItOnce) {
    struct Delay : Component {
        PathWalker* w = nullptr;
        void onWaypoint() { w->Pause(1.0f); }
    };
    auto& d = mover->addComponent<Delay>();
    d.w = walker;
    // The listener joins the Mark entry already in the list, so reaching the corner both records
    // it and pauses the walker from inside its own step.
    walker->events[1].addListener([&d] { d.onWaypoint(); });
    walker->StartMove();
    seconds(2.0f);
    expectNear(pos(), {10, 0, 0});
    seconds(0.9f);
    expectNear(pos(), {10, 0, 0});
    // 1.2 s after reaching the corner, 1 s of which was pause, so about 1 unit of the second leg
    // is done.
    seconds(0.3f);
    EXPECT_GT(pos().z, 0.5f) << "goes on towards the next waypoint";
    // A single 1 shows that leaving the waypoint after the pause doesn't raise its event a second
    // time.
    EXPECT_EQ(recorder->marks, (std::vector<int>{0, 1}));
}

TEST_F(WalkerFixture, OpenLoopStartsOverFromTheFirstWaypoint) {
    walker->loopType = PathLoopType::Loop;
    walker->StartMove();
    seconds(4.0f); // at the end
    seconds(0.2f); // jumped back and walked 1 unit
    expectNear(pos(), {1, 0, 0}, 1e-3f);
    // The jump back to the start counts as reaching waypoint 0 again.
    EXPECT_EQ(recorder->marks, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(walker->isMoving());
}

TEST_F(WalkerFixture, ClosedLoopDrivesBackToTheStartAndRepeatsForever) {
    walker->loopType = PathLoopType::Loop;
    walker->closeLoop = true;
    walker->StartMove();
    // Frames are 0.02 s, so a stop lands within 0.1 units of where it is looked for.
    seconds(4.0f + std::sqrt(200.0f) / 10.0f); // halfway along the closing leg
    expectNear(pos(), {5, 0, 5}, 0.1f);
    // The other half of the closing leg, then 2 s for the first leg again, which ends at the
    // corner.
    seconds(std::sqrt(200.0f) / 10.0f + 2.0f);
    expectNear(pos(), {10, 0, 0}, 0.1f);
    EXPECT_EQ(recorder->marks, (std::vector<int>{0, 1, 2, 0, 1}));
    // One round is about 34.1 units or 6.8 s, so this adds more than eight rounds.
    seconds(60.0f);
    EXPECT_TRUE(walker->isMoving());
}

TEST_F(WalkerFixture, PingPongTurnsAtBothEnds) {
    walker->loopType = PathLoopType::PingPong;
    walker->StartMove();
    seconds(8.0f);
    // Four seconds out and four back; the far end is marked once though the walker turns there.
    EXPECT_EQ(recorder->marks, (std::vector<int>{0, 1, 2, 1, 0}));
}

TEST_F(WalkerFixture, MoveToPathTravelsToTheFirstWaypointFirst) {
    walker->moveToPath = true;
    walker->StartMove();
    // The first waypoint isn't reached until the car gets there, so StartMove raises nothing and
    // leaves the car in place.
    EXPECT_TRUE(recorder->marks.empty());
    expectNear(pos(), {0, 0, -20});
    seconds(2.0f);
    expectNear(pos(), {0, 0, -10});
    EXPECT_TRUE(walker->movingToPath());
    // The approach is 20 units, so it ends after 4 s.
    seconds(2.0f);
    EXPECT_EQ(recorder->marks, std::vector<int>{0});
    seconds(2.0f);
    EXPECT_EQ(recorder->marks, (std::vector<int>{0, 1}));
}

TEST_F(WalkerFixture, SpeedCanChangeOnTheWay) {
    walker->StartMove();
    seconds(1.0f);
    walker->SetSpeed(1.0f);
    seconds(1.0f);
    // 5 units in the first second and 1 in the second: the new speed applies from where the car is
    // and doesn't rescale the way already walked.
    expectNear(pos(), {6, 0, 0}, 1e-3f);
}

TEST_F(WalkerFixture, StopEndsTheWalk) {
    walker->StartMove();
    seconds(1.0f);
    walker->Stop();
    seconds(1.0f);
    expectNear(pos(), {5, 0, 0});
    EXPECT_FALSE(walker->isMoving());
}

TEST_F(WalkerFixture, WalkerWithoutAPathWarnsAndStays) {
    walker->path.reset();
    std::vector<std::string> warnings;
    world.log().setObserver([&](LogLevel l, std::string_view t) {
        // Other levels are ignored, so the count below covers warnings alone; the text is copied
        // out of the view.
        if (l == LogLevel::Warning) warnings.emplace_back(t);
    });
    walker->StartMove();
    EXPECT_FALSE(walker->isMoving());
    ASSERT_EQ(warnings.size(), 1u);
    // The warning names the object by its scene path, so whoever reads the log can find the walker
    // that lacks a path.
    EXPECT_NE(warnings[0].find("/Car"), std::string::npos);
}

TEST_F(WalkerFixture, ChildObjectsAreTheWaypointsWhenNoPointsAreGiven) {
    GameObject& p = world.scene().createObject("Route");
    auto& path = p.addComponent<WaypointPath>();
    for (int i = 0; i < 3; ++i) {
        GameObject& c = world.scene().createObject("P" + std::to_string(i), &p.transform());
        c.transform().setLocalPosition({0, 0, 3.0f * i});
    }
    // Moved after the children were placed: the waypoints must be their world positions, so the
    // third is (100, 0, 0) plus (0, 0, 6).
    p.transform().setPosition({100, 0, 0});
    EXPECT_EQ(path.waypointCount(), 3);
    expectNear(path.waypoint(2), {100, 0, 6});
}

// The navigation walker: waypoints on both sides of a wall, walked round it by an agent.
TEST(NavPathWalker, SteersItsAgentRoundTheWallThroughItsWaypoints) {
    World world;
    auto box = [&](Vec3 at, Vec3 size) {
        GameObject& o = world.scene().createObject("Box");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
    };
    box({0, -0.5f, 0}, {40, 1, 40});
    box({-4, 1.5f, 0}, {32, 3, 1});
    GameObject& route = world.scene().createObject("Route");
    auto& path = route.addComponent<WaypointPath>();
    // The first waypoint lies south of the wall and the other two north, so the leg between the
    // first two has to go round its end at x = 12.
    path.points = {{-10, 0, -5}, {-10, 0, 5}, {-15, 0, 10}};
    GameObject& walkerObj = world.scene().createObject("Pedestrian");
    walkerObj.transform().setPosition({-10, 0, -8});
    walkerObj.addComponent<NavMeshAgent>();
    auto& w = walkerObj.addComponent<NavPathWalker>();
    w.path = path.ref<WaypointPath>();
    w.onStart = false;
    w.moveToPath = true;
    std::vector<int> reached;
    w.events.resize(3);
    for (int i = 0; i < 3; ++i)
        w.events[static_cast<std::size_t>(i)].addListener([&reached, i] { reached.push_back(i); });
    w.SetSpeed(4.0f);
    // The walker hands its speed to the agent on the same object at once, before the walk starts.
    EXPECT_FLOAT_EQ(walkerObj.getComponent<NavMeshAgent>()->speed, 4.0f);
    w.StartMove();
    float maxX = -100.0f;
    // At most 30 s, not counting the paused frames stepped inside; the way of roughly 55 units
    // takes about 14 s at speed 4.
    for (int i = 0; i < 50 * 30 && w.isMoving(); ++i) {
        world.step(kFrame);
        maxX = std::max(maxX, walkerObj.transform().position().x);
        // True while the agent is on its way round the wall, so it is stopped about once a second
        // on the longest leg.
        if (reached.size() == 1 && i % 50 == 0) {
            // A pause until resumed holds the agent where it is.
            w.Pause(0.0f);
            Vec3 held = walkerObj.transform().position();
            for (int k = 0; k < 20; ++k)
                world.step(kFrame);
            // Exact equality: a paused agent must not drift or slide on for a frame.
            EXPECT_EQ(walkerObj.transform().position(), held);
            w.Resume();
        }
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(w.isMoving());
    EXPECT_GT(maxX, 12.0f) << "went round the end of the wall";
    EXPECT_LT(glm::distance(walkerObj.transform().position(), Vec3(-15, 0, 10)), 0.3f);
}

} // namespace
} // namespace gw
