// The tower crane: hold buttons and their shared flags, the one-motion-a-frame rule and its limits,
// the level's rope routines, stop volumes, hook sensors, the lesson and the keys of the hold buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/KeyMap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/play/VehicleKinds.h"
#include "game/vehicles/camera/CameraOrbit.h"
#include "game/vehicles/crane/CraneController.h"
#include "game/vehicles/crane/CraneHookEvents.h"
#include "game/vehicles/crane/CraneHookJoint.h"
#include "game/vehicles/crane/CraneTutorial.h"
#include "game/vehicles/crane/Crane_UI.h"
#include "game/vehicles/crane/HoldButtonKey.h"
#include "game/vehicles/crane/StopCrane.h"
#include "tests/support/GameFixture.h"

namespace gw {
namespace {

// Counts how often a level reaction ran.
class Counter : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    // Registers the type under "TestCounter" with one op. The hook sensor test finds the type by
    // that name and binds ops.front(), so Hit has to stay the first op registered here.
    static void reflect(TypeBuilder<Counter>& t) {
        t.name("TestCounter");
        t.op("Hit", &Counter::Hit);
    }
};

// Shared rig for the crane tests. The part pointers are null and the button map is empty until a
// test calls buildCrane(), so that call has to come before down(), up() or yaw().
class CraneTest : public test::GameFixture {
protected:
    CraneController* crane = nullptr;
    GameObject* rotator = nullptr;
    GameObject* trolley = nullptr;
    GameObject* rope = nullptr;
    GameObject* hook = nullptr;
    // Keyed by the tag a button was built with. The key stays put when a test or a stop volume
    // retags the object, so down("RotateRight") still finds a button whose current tag is
    // "Untagged", and the key doubles as the expected tag after a restore.
    std::map<std::string, GameObject*> buttons;
    // The same store is handed to the world as a service, so a test can set a key before building
    // its objects and read it back afterwards.
    std::shared_ptr<PrefsStore> prefs = std::make_shared<PrefsStore>();

    // The base set-up runs first because the world has to exist before a type and a service can be
    // added to it.
    void SetUp() override {
        GameFixture::SetUp();
        world.types().add<Counter>();
        world.setService(prefs);
    }

    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        return world.scene().createObject(name, parent ? &parent->transform() : nullptr);
    }

    // Jib turning about the mast, trolley 10 m out (forward runs toward the jib's -x), rope of
    // length 2 whose end is 5 m per unit below the trolley.
    void buildCrane() {
        // With the rotator at y = 20 and the rope end 5 m down in rope space, the hook height is
        // 20 - 5 x rope scale. The starting scale of 2 puts it at y = 10.
        GameObject& root = make("crane");
        rotator = &make("rotator", &root);
        rotator->transform().setLocalPosition({0, 20, 0});
        trolley = &make("trolley", rotator);
        trolley->transform().setLocalPosition({-10, 0, 0});
        trolley->transform().setLocalEulerAngles({0, -90, 0});
        rope = &make("rope", trolley);
        rope->transform().setLocalScale({1, 2, 1});
        GameObject& end = make("hookPos", rope);
        end.transform().setLocalPosition({0, -5, 0});
        hook = &make("hook", trolley);
        // The parts exist and are wired before the closing step(), so the controller's first frame
        // already sees its complete set of references.
        crane = &root.addComponent<CraneController>();
        crane->rotator = rotator->ref();
        crane->shifter = trolley->ref();
        crane->rope = rope->ref();
        crane->hook = hook->ref();
        crane->hookPos = end.ref();
        GameObject& panel = make("panel");
        // Walking the crane's own tag list keeps craneButtons in the same order as buttonTags.
        for (const auto& tag : crane->buttonTags) {
            GameObject& b = make(tag, &panel);
            b.setTag(tag);
            b.addComponent<Button>();
            b.addComponent<Crane_UI>();
            buttons[tag] = &b;
            crane->craneButtons.push_back(b.ref());
        }
        // One frame lets the components start. Without it the mirrored values that tests read
        // straight after buildCrane() would not be filled in yet.
        step();
    }
    // Calls the press handler directly with empty event data, so no pointer position or Button
    // state takes part. A tag that is not in the map throws from at().
    void down(const std::string& tag) { buttons.at(tag)->getComponent<Crane_UI>()->onPointerDown({}); }
    void up(const std::string& tag) { buttons.at(tag)->getComponent<Crane_UI>()->onPointerUp({}); }
    // The signed form makes a left turn read as a small negative angle instead of one just below
    // 360, so the yaw comparisons work on both sides of zero.
    float yaw() const { return signedDegrees(rotator->transform().localEulerAngles().y); }
};

// The rope moves at 0.5 units a second and the trolley at 1 m a second, so one second gives 2.0 to
// 2.5 and -10 to -11. The tolerance of 0.02 leaves room for one frame of trolley travel, 1/60 or
// about 0.017.
TEST_F(CraneTest, TheHookHangsAtTheRopesEndAndTheValuesMirrorTheParts) {
    buildCrane();
    EXPECT_FLOAT_EQ(crane->shifterValue, -10.0f);
    EXPECT_FLOAT_EQ(crane->ropeValue, 2.0f);
    down("RopeDown");
    run(1.0);
    up("RopeDown");
    EXPECT_NEAR(crane->ropeValue, 2.5f, 0.02f);
    // Uses the rope value actually reached, not the ideal 2.5, which lets the tolerance be much
    // tighter than a frame's travel.
    EXPECT_NEAR(hook->transform().position().y, 20.0f - 5.0f * crane->ropeValue, 1e-3f);
    down("ShifterF");
    run(1.0);
    up("ShifterF");
    EXPECT_NEAR(crane->shifterValue, -11.0f, 0.02f) << "forward runs out along the jib";
    EXPECT_FLOAT_EQ(crane->shifterValue, trolley->transform().localPosition().x);
}

// Rotation runs at 10 degrees a second and right is positive yaw. After one second with both
// requests standing, +10 shows that right won; cancelling would give 0. The 0.2 tolerance is just
// over one frame, 10/60 or about 0.17 degrees.
TEST_F(CraneTest, RightAndLeftHeldTogetherTurnRightAndEitherReleaseStopsAll) {
    buildCrane();
    down("RotateRight");
    down("RotateLeft");
    run(1.0);
    EXPECT_NEAR(yaw(), 10.0f, 0.2f);
    EXPECT_TRUE(Crane_UI::isRotateleft) << "both requests stand";
    up("RotateLeft");
    EXPECT_FALSE(Crane_UI::pressing);
    EXPECT_FALSE(Crane_UI::isRotateRight) << "any release clears every request";
    float stopped = yaw();
    run(0.5);
    EXPECT_FLOAT_EQ(yaw(), stopped) << "the right finger still rests on its button, yet nothing moves";
}

TEST_F(CraneTest, ABlockedTrolleyHidesTheRopeRequest) {
    buildCrane();
    // The transform and the mirrored value are set together, so the controller starts the next
    // frame with the two in agreement whichever one it reads.
    trolley->transform().setLocalPosition({-25.2f, 0, 0});
    crane->shifterValue = -25.2f;
    down("ShifterF");
    down("RopeUp");
    run(0.5);
    EXPECT_FLOAT_EQ(crane->shifterValue, -25.2f);
    EXPECT_FLOAT_EQ(crane->ropeValue, 2.0f) << "the blocked trolley request comes first and ends the frame";
    // Releasing the rope button also clears the standing ShifterF request. Without this the
    // blocked forward request would still be set when ShifterB goes down.
    up("RopeUp");
    down("ShifterB");
    run(0.5);
    // Half a second at 1 m a second brings the trolley from -25.2 back to -24.7.
    EXPECT_NEAR(crane->shifterValue, -24.7f, 0.02f) << "the opposite direction still works";
}

// One limit case: the rope value to start from, the tag of the button to hold, and whether a
// single frame is expected to change the value. The name becomes the test's suffix, so it has to
// be unique and made of letters and digits.
struct RopeCase {
    const char* name;
    float start;
    const char* hold;
    bool moves;
};

class RopeLimits : public CraneTest, public ::testing::WithParamInterface<RopeCase> {};

// Runs exactly one frame, because the question is whether the guard lets that frame's step
// through. A longer run would hide the difference between one permitted overshoot and free
// movement.
TEST_P(RopeLimits, TheGuardIsTestedBeforeTheStep) {
    const RopeCase& c = GetParam();
    buildCrane();
    rope->transform().setLocalScale({1, c.start, 1});
    crane->ropeValue = c.start;
    down(c.hold);
    step();
    // An exact float comparison is fine here: a refused step leaves the stored value untouched,
    // while a permitted one changes it by about 0.008.
    EXPECT_EQ(crane->ropeValue != c.start, c.moves);
    up(c.hold);
}

// The cases sit on both sides of each limit. Up is allowed at 1.0 and refused at 0.99; down is
// allowed at 4.0 and refused at 4.01. The middle case shows that being under the upper limit does
// not block the way back down.
INSTANTIATE_TEST_SUITE_P(Rope, RopeLimits,
                         ::testing::Values(RopeCase{"AtOneTakesOneMoreStepUp", 1.0f, "RopeUp", true},
                                           RopeCase{"BelowOneGoesNoHigher", 0.99f, "RopeUp", false},
                                           RopeCase{"BelowOneStillGoesDown", 0.99f, "RopeDown", true},
                                           RopeCase{"AtFourTakesOneMoreStepDown", 4.0f, "RopeDown", true},
                                           RopeCase{"PastFourGoesNoLower", 4.01f, "RopeDown", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The button is held for about 60 frames but one step counts: 1.0 - 0.5/60 is about 0.9917, and
// from there the guard refuses. One frame of RopeDown adds the same amount back, and the 1e-4
// margin absorbs float rounding.
TEST_F(CraneTest, TheLastStepUpFromOneEndsJustShortOfItAndOnlyDownMovesItBack) {
    buildCrane();
    rope->transform().setLocalScale({1, 1, 1});
    crane->ropeValue = 1.0f;
    down("RopeUp");
    run(1.0);
    EXPECT_LT(crane->ropeValue, 1.0f);
    EXPECT_GT(crane->ropeValue, 1.0f - 0.5f / 60.0f - 1e-4f) << "exactly one step of 0.5 x dt";
    up("RopeUp");
    down("RopeDown");
    step();
    EXPECT_GT(crane->ropeValue, 1.0f - 1e-4f);
}

TEST_F(CraneTest, TheLevelsWindingIgnoresTheLimitsAndRopeUpWaitsUntilDownHasBroughtItBack) {
    buildCrane();
    // Winding from 2.0 to 0.5 at 1 unit a second takes 1.5 s, so the 2 s run leaves time to spare
    // and also shows that the routine stops. The last step may overshoot by up to 1/60, hence the
    // window from about 0.483 to 0.5.
    crane->UpwardCraneRope(0.5f);
    run(2.0);
    EXPECT_LE(crane->ropeValue, 0.5f);
    EXPECT_GT(crane->ropeValue, 0.5f - 1.0f / 60.0f - 1e-4f)
        << "1 unit a second, stopping once at the target";
    float wound = crane->ropeValue;
    // The level has left the rope below 1, where the player's up guard refuses, so half a second
    // of holding must change nothing at all.
    down("RopeUp");
    run(0.5);
    EXPECT_FLOAT_EQ(crane->ropeValue, wound);
    up("RopeUp");
    down("RopeDown");
    // Adds 0.5 x 1.5 = 0.75, which lifts the rope from about 0.49 to about 1.24, above the limit
    // where up is accepted again. The bound of 1.25 below is the highest start, 0.5, plus this
    // 0.75.
    run(1.5);
    up("RopeDown");
    down("RopeUp");
    step();
    EXPECT_LT(crane->ropeValue, 1.0f + 0.25f) << "back above 1, up works again";
    up("RopeUp");
    // The target of 4.5 lies beyond the 4.0 at which the player's own button stops, so reaching it
    // shows that the level's routine does not share that guard.
    crane->DownwardCraneRope(4.5f);
    run(5.0);
    EXPECT_GE(crane->ropeValue, 4.5f) << "and down past the player's limit too";
}

TEST_F(CraneTest, AnUnknownTagPressesNothingButStillStartsTheCraneSound) {
    // Installed before the audio source is created and played, since the test reads isPlaying()
    // from it.
    AudioSystem::install(world);
    buildCrane();
    GameObject& speaker = make("speaker");
    auto& sound = speaker.addComponent<AudioSource>();
    sound.playOnAwake = false;
    sound.clip = "crane_trolley"; // whatever the channel last held
    crane->audioSource = sound.ref<AudioSource>();
    // Only the object's tag changes. The map key is still "RotateRight", so down() presses this
    // same button and the handler meets a tag it does not know.
    buttons.at("RotateRight")->setTag("Untagged");
    down("RotateRight");
    EXPECT_TRUE(Crane_UI::pressing);
    EXPECT_FALSE(Crane_UI::isRotateRight);
    EXPECT_TRUE(sound.isPlaying());
    run(0.5);
    EXPECT_FLOAT_EQ(yaw(), 0.0f);
    up("RotateRight");
    EXPECT_FALSE(sound.isPlaying());
    // Turning takes the motor's clip at once; the others only a silent channel.
    buttons.at("RotateRight")->setTag("RotateRight");
    // The last release left the channel silent, so this press may choose the clip. The presses
    // that follow come without a release in between, so they meet a channel already in use:
    // RotateLeft has to leave the clip alone and RotateRight has to replace it.
    down("RopeUp");
    EXPECT_EQ(sound.clip, crane->hookClip);
    down("RotateLeft");
    EXPECT_EQ(sound.clip, crane->hookClip);
    down("RotateRight");
    EXPECT_EQ(sound.clip, crane->rotatorClip);
}

TEST_F(CraneTest, WithADrivableVehicleTheHoldButtonsLeaveTheCraneSoundAlone) {
    AudioSystem::install(world);
    buildCrane();
    GameObject& speaker = make("speaker");
    auto& sound = speaker.addComponent<AudioSource>();
    sound.playOnAwake = false;
    sound.clip = "crane_motor";
    crane->audioSource = sound.ref<AudioSource>();
    // A body, a collider and a controller, followed by one frame, are enough for the registry to
    // count the dozer as an active player vehicle. The assertion after the step guards that
    // premise; without it the silent press could pass for another reason.
    GameObject& dozer = make("dozer");
    dozer.addComponent<Rigidbody>();
    dozer.addComponent<BoxCollider>();
    dozer.addComponent<VehicleController>();
    step();
    ASSERT_TRUE(VehicleRegistry::of(world).hasActivePlayerVehicle());
    down("RotateRight");
    EXPECT_FALSE(sound.isPlaying()) << "a press does not start it";
    up("RotateRight");
    // Started by hand because the press does not start it. Otherwise there would be no sound left
    // for the release to stop, and the second half would prove nothing.
    sound.play();
    down("RotateLeft");
    up("RotateLeft");
    EXPECT_TRUE(sound.isPlaying()) << "a release does not stop it";
}

// The panel is hidden with no pointer release and no further frame, so the flags have to be
// cleared during the deactivation itself. They are static, so a request left standing would
// outlive the hidden button.
TEST_F(CraneTest, HidingThePanelWhileAButtonIsHeldStopsAtOnce) {
    buildCrane();
    down("RotateRight");
    step();
    buttons.at("RotateRight")->transform().parent()->gameObject().setActive(false);
    EXPECT_FALSE(Crane_UI::pressing);
    EXPECT_FALSE(Crane_UI::isRotateRight);
}

TEST_F(CraneTest, ALevelWithAPresetRopeStartsThere) {
    // The level is read through the gameplay controller; a bare handler is enough.
    GameObject& gmObj = make("GameManager");
    // The holder stays inactive and the test fills in Instance and currentLevelModel itself, so
    // the manager serves here as a plain carrier of the level.
    gmObj.setActive(false);
    auto& gm = gmObj.addComponent<GameManager>();
    GameManager::Instance = gm.ref<GameManager>();
    GameObject& levelObj = make("level");
    auto& level = levelObj.addComponent<Level_Handler>();
    level.adjustRope = true;
    level.ropeValue = 3.2f;
    gm.currentLevelModel = level.ref<Level_Handler>();
    // Built after the level is in place, because the preset has to be there when the crane starts.
    // The hook then hangs 5 x 3.2 = 16 m below the trolley.
    buildCrane();
    EXPECT_FLOAT_EQ(crane->ropeValue, 3.2f);
    EXPECT_FLOAT_EQ(rope->transform().localScale().y, 3.2f);
    EXPECT_NEAR(hook->transform().position().y, 20.0f - 16.0f, 1e-3f);
    // Instance is static and would otherwise carry this test's manager over into the next test.
    GameManager::Instance.reset();
}

// The jib's tip carries the stop; a no-go volume stands where the jib turns right into it.
TEST_F(CraneTest, AStopVolumeDisablesTheButtonThatDroveInAndTheLeaveGivesItBack) {
    buildCrane();
    GameObject& tip = make("tip", rotator);
    tip.transform().setLocalPosition({-10, 0, 0});
    auto& body = tip.addComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    tip.addComponent<BoxCollider>().setIsTrigger(true);
    tip.addComponent<StopCrane>();
    // The tip runs on a circle of 10 m; turning right (yaw grows) swings it from -x toward +z.
    GameObject& wall = make("noGo");
    wall.setTag("StopCrane");
    // Puts the volume on the tip's own circle, 20 degrees further along in the direction of a
    // right turn. The box is 2 m wide, so the tip touches it before its centre, which is why the
    // stop is expected below 20 degrees.
    wall.transform().setPosition(angleAxis(20.0f, {0, 1, 0}) * Vec3(-10, 20, 0));
    wall.addComponent<BoxCollider>().setSize(Vec3(2.0f));
    wall.getComponent<BoxCollider>()->setIsTrigger(true);
    step();

    down("RotateRight");
    // Three seconds would turn the jib 30 degrees, well past the volume, so a yaw below 20 can
    // come only from the stop.
    run(3.0);
    EXPECT_FALSE(Crane_UI::pressing) << "the stop ended the turn";
    EXPECT_EQ(buttons.at("RotateRight")->tag(), "Untagged");
    float stoppedAt = yaw();
    EXPECT_LT(stoppedAt, 20.0f);
    up("RotateRight");
    down("RotateRight");
    run(1.0);
    up("RotateRight");
    EXPECT_FLOAT_EQ(yaw(), stoppedAt) << "pressing the disabled button again does nothing";
    down("RotateLeft");
    // Two seconds of left turn take the jib about 20 degrees back, clear of the volume, and that
    // is what triggers the leave.
    run(2.0);
    up("RotateLeft");
    EXPECT_LT(yaw(), stoppedAt);
    EXPECT_EQ(buttons.at("RotateRight")->tag(), "RotateRight") << "leaving gives the tag back";
    down("RotateRight");
    run(0.3);
    up("RotateRight");
    // The left turn ended near stoppedAt - 20 and 0.3 s to the right adds about 3 degrees, giving
    // about stoppedAt - 17. The bound of -18 therefore fails if the restored button does not turn
    // the crane.
    EXPECT_GT(yaw(), stoppedAt - 20.0f + 2.0f) << "and it turns right again";
}

TEST_F(CraneTest, AnyLeaveRestoresAllSixCraneButtons) {
    buildCrane();
    GameObject& stopObj = make("stop");
    auto& stop = stopObj.addComponent<StopCrane>();
    GameObject& plain = make("plain");
    auto& plainCollider = plain.addComponent<BoxCollider>();
    // Wipes the tags without any enter event, so the stop has no recorded tag to work from. The
    // restore has to come from the crane's own list, and the collider that leaves does not even
    // carry the stop tag.
    for (auto& [tag, b] : buttons)
        b->setTag("Untagged");
    stop.onTriggerExit(plainCollider);
    for (auto& [tag, b] : buttons)
        EXPECT_EQ(b->tag(), tag);
}

TEST_F(CraneTest, TwoOverlappingStopsRecordUntaggedAndTheLeaveStillMendsIt) {
    buildCrane();
    GameObject& stopObj = make("stop");
    auto& stop = stopObj.addComponent<StopCrane>();
    GameObject& v = make("v");
    v.setTag("StopCrane");
    auto& volume = v.addComponent<BoxCollider>();
    down("ShifterF");
    stop.onTriggerEnter(volume);
    // By the second entry the button is already untagged, so the record is overwritten with
    // "Untagged" and the original tag is lost from it. The leave must therefore not depend on
    // UI_Tag to bring "ShifterF" back.
    stop.onTriggerEnter(volume);
    EXPECT_EQ(stop.UI_Tag, "Untagged");
    stop.onTriggerExit(volume);
    EXPECT_EQ(buttons.at("ShifterF")->tag(), "ShifterF");
}

TEST_F(CraneTest, TheHookFiresItsSensorOnEveryEntryAndNothingElseDoes) {
    GameObject& counterObj = make("counter");
    auto& counter = counterObj.addComponent<Counter>();
    GameObject& sensorObj = make("sensor");
    auto& box = sensorObj.addComponent<BoxCollider>();
    box.setIsTrigger(true);
    box.setSize(Vec3(2.0f));
    auto& sensor = sensorObj.addComponent<CraneHookEvents>();
    // Builds by hand the kind of entry a level event holds: target object, type and op. The op
    // pointer is taken from the type's own list, so the type has to be set first.
    EventList::Entry e;
    e.target = counterObj.ref();
    e.type = world.types().find("TestCounter");
    e.op = &e.type->ops.front();
    sensor.onTrigger.addEntry(std::move(e));

    // Makes a kinematic trigger body parked at y = 6, far outside the sensor's 2 m box at the
    // origin. The hook and the load differ in their tag and name alone, so the tag explains any
    // difference in how the sensor reacts.
    auto mover = [&](const std::string& name, const std::string& tag) -> GameObject& {
        GameObject& o = make(name);
        o.setTag(tag);
        auto& rb = o.addComponent<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        o.addComponent<BoxCollider>().setIsTrigger(true);
        o.transform().setPosition({0, 6, 0});
        return o;
    };
    GameObject& hookObj = mover("hook", "Hook");
    GameObject& load = mover("load", "Untagged");
    step(3);
    for (int pass = 0; pass < 2; ++pass) { // lowered, raised, lowered again
        hookObj.transform().setPosition({0, 0, 0});
        // Half a metre off centre is still inside the box, whose half height is 1 m, so the load
        // really does enter along with the hook.
        load.transform().setPosition({0, 0.5f, 0});
        step(3);
        hookObj.transform().setPosition({0, 6, 0});
        load.transform().setPosition({0, 6, 0});
        step(3);
    }
    // Two passes give two hook entries. A sensor that fired once would give 1, and one that also
    // counted the load would give 4.
    EXPECT_EQ(counter.hits, 2);
}

TEST_F(CraneTest, TheRopeLineFollowsItsPointsEveryFrame) {
    GameObject& lineObj = make("line");
    auto& line = lineObj.addComponent<LineRenderer>();
    // The line gets its three slots before the joint runs, matching the three points pushed below.
    line.setPositionCount(3);
    auto& joint = lineObj.addComponent<CraneHookJoint>();
    joint.line = line.ref<LineRenderer>();
    std::vector<GameObject*> pts;
    for (int i = 0; i < 3; ++i) {
        pts.push_back(&make("p" + std::to_string(i)));
        joint.points.push_back(pts.back()->ref());
    }
    for (int frame = 0; frame < 3; ++frame) {
        // The points move to a new height each frame and are compared after a single step, so a
        // line that was set once at the start, or that lagged a frame behind, would fail on the
        // second pass.
        for (int i = 0; i < 3; ++i)
            pts[static_cast<std::size_t>(i)]->transform().setPosition({float(i), float(frame), 0});
        step();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(line.positions[static_cast<std::size_t>(i)], Vec3(float(i), float(frame), 0));
    }
}

// Adds the lesson on top of the crane rig. Whether the lesson runs is decided by the stored key,
// so a test that wants it skipped has to set the key before buildLesson().
class CraneTutorialTest : public CraneTest {
protected:
    CraneTutorial* tutorial = nullptr;
    GameObject* overlayPanel = nullptr;
    void buildLesson() {
        buildCrane();
        // The hint has to be the first child of its button, because hint() reads child 0. It
        // starts hidden, so a visible hint can come only from the lesson.
        for (auto& [tag, b] : buttons)
            make("hint", b).setActive(false);
        GameObject& overlay = make("tutorial");
        overlayPanel = &make("panel", &overlay);
        overlayPanel->setActive(false);
        tutorial = &overlay.addComponent<CraneTutorial>();
        // Four buttons are handed over. The two rope buttons are left out, which is why RopeUp is
        // expected to stay visible during the lesson.
        tutorial->right = buttons.at("RotateRight")->ref();
        tutorial->left = buttons.at("RotateLeft")->ref();
        tutorial->forward = buttons.at("ShifterF")->ref();
        tutorial->backward = buttons.at("ShifterB")->ref();
        step();
    }
    static bool hint(GameObject* b) { return b->transform().getChild(0)->gameObject().activeSelf(); }
};

TEST_F(CraneTutorialTest, WithTheKeyPresentNothingChanges) {
    prefs->setInt("CraneTutorial", 1);
    buildLesson();
    EXPECT_FALSE(overlayPanel->activeSelf());
    for (auto& [tag, b] : buttons) {
        EXPECT_TRUE(b->activeSelf()) << tag;
        EXPECT_FALSE(hint(b));
    }
    // The two lesson calls are made although the lesson is over, and both must do nothing.
    // ShifterF is hidden by hand first so that a working EnableButton would show up as a change.
    tutorial->DisableButton(buttons.at("RotateRight"));
    EXPECT_TRUE(buttons.at("RotateRight")->getComponent<Button>()->interactable());
    EXPECT_TRUE(buttons.at("RotateRight")->getComponent<Crane_UI>()->enabled());
    buttons.at("ShifterF")->setActive(false);
    tutorial->EnableButton(buttons.at("ShifterF"));
    EXPECT_FALSE(buttons.at("ShifterF")->activeSelf());
}

TEST_F(CraneTutorialTest, TheLessonTeachesOneButtonAtATimeAndEndsWithTheKey) {
    buildLesson();
    EXPECT_TRUE(overlayPanel->activeSelf());
    EXPECT_TRUE(buttons.at("RotateRight")->activeSelf());
    EXPECT_TRUE(hint(buttons.at("RotateRight")));
    for (const char* tag : {"RotateLeft", "ShifterF", "ShifterB"})
        EXPECT_FALSE(buttons.at(tag)->activeSelf()) << tag;
    EXPECT_TRUE(buttons.at("RopeUp")->activeSelf()) << "the hoist is not part of the lesson";

    down("RotateRight");
    // The button is still held at this point, so locking it also has to end the press. Otherwise
    // the static request would keep the crane turning with no usable button to release.
    tutorial->DisableButton(buttons.at("RotateRight"));
    EXPECT_FALSE(Crane_UI::pressing) << "locking the taught button lets it go";
    EXPECT_FALSE(hint(buttons.at("RotateRight")));
    EXPECT_FALSE(buttons.at("RotateRight")->getComponent<Button>()->interactable());
    tutorial->EnableButton(buttons.at("RotateLeft"));
    EXPECT_TRUE(buttons.at("RotateLeft")->activeSelf());
    EXPECT_TRUE(hint(buttons.at("RotateLeft")));

    // Ends the lesson: the key is stored, and the button locked earlier becomes usable again.
    // ShifterF was not reached, so it stays hidden.
    tutorial->SetValue();
    EXPECT_TRUE(prefs->hasKey("CraneTutorial"));
    EXPECT_TRUE(buttons.at("RotateRight")->getComponent<Button>()->interactable());
    EXPECT_TRUE(buttons.at("RotateRight")->getComponent<Crane_UI>()->enabled());
    EXPECT_FALSE(buttons.at("ShifterF")->activeSelf()) << "buttons still hidden stay hidden";
    EXPECT_TRUE(overlayPanel->activeSelf()) << "the overlay is the panel's events' to hide";
}

TEST_F(CraneTest, EveryHoldButtonHasKeysAndAPadButtonInTheDefaultMap) {
    KeyMap map = KeyMap::defaults();
    for (const char* action : {"RotateRight", "RotateLeft", "ShifterF", "ShifterB", "RopeUp", "RopeDown",
                               "ArmUp", "ArmDown", "DrillUp", "DrillDown"}) {
        const ActionBinding* b = map.action(action);
        ASSERT_NE(b, nullptr) << action;
        EXPECT_FALSE(b->keys.empty()) << action;
        EXPECT_FALSE(b->gamepadButtons.empty()) << action;
    }
    // The blade and the drill sit beside driving: none of their keys may steer or brake.
    for (const char* action : {"ArmUp", "ArmDown", "DrillUp", "DrillDown"})
        for (const auto& key : map.action(action)->keys)
            for (const char* axis : {"Horizontal", "Vertical"}) {
                const AxisBinding* a = map.axis(axis);
                EXPECT_EQ(std::count(a->negative.begin(), a->negative.end(), key), 0) << action;
                EXPECT_EQ(std::count(a->positive.begin(), a->positive.end(), key), 0) << action;
            }
    // Fixes the label format: keyboard keys joined by " / ", two spaces, then the pad button.
    // Directions on the pad are written "pad Right", while the shoulder button appears simply as
    // "LB".
    EXPECT_EQ(HoldButtonKey::describe(map, "RotateRight"), "D / Right  pad Right");
    EXPECT_EQ(HoldButtonKey::describe(map, "RopeDown"), "E / PageDown  LB");
}

TEST_F(CraneTest, AHeldKeyPressesItsButtonAndItsReleaseLetsGo) {
    buildCrane();
    GameObject& b = *buttons.at("ShifterB");
    auto& keys = b.addComponent<HoldButtonKey>();
    keys.action = "ShifterB";
    GameObject& labelObj = make("label", &b);
    auto& label = labelObj.addComponent<Text>();
    keys.label = label.ref<Text>();
    // Binds a key and a pad button to the one action, so the test can hand the hold over from one
    // to the other. The label is checked against the key map's text, which also lists Down.
    world.input().setButtonKeys("ShifterB", {"S", "gamepad dpdown"});
    step();
    EXPECT_EQ(label.text(), "S / Down  pad Down") << "the panel shows the map's keys";
    world.input().setKey("s", true);
    step();
    EXPECT_TRUE(Crane_UI::isShifterBackward);
    EXPECT_EQ(Crane_UI::obj.get(), &b) << "the key counts as a press of the button";
    // The pad goes down before the key is lifted, with no frame in between, so the action has at
    // least one input held throughout and must not report a release.
    world.input().setKey("gamepad dpdown", true);
    world.input().setKey("s", false);
    run(0.5);
    EXPECT_TRUE(Crane_UI::isShifterBackward) << "held on the pad while the key lifted";
    world.input().setKey("gamepad dpdown", false);
    step();
    EXPECT_FALSE(Crane_UI::pressing);
    // Half a second at 1 m a second moves the trolley from -10 to -9.5. The 0.05 tolerance covers
    // the extra single frames around that run, each worth about 0.017.
    EXPECT_NEAR(crane->shifterValue, -9.5f, 0.05f);
}

} // namespace
} // namespace gw

namespace gw {
namespace {

// The crane's row, on the real vehicle and panel data: the crane learns its six buttons from the
// panel in the order of its tags, and its own camera takes over from the chase camera.
class CraneKindTest : public test::GameFixture {};

TEST_F(CraneKindTest, AtLevelStartTheCraneLearnsItsButtonsAndShowsItsCamera) {
    const VehicleKind* row = VehicleKinds::find(PlayerType::crane);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->panelField, "craneUIPanel") << "the panel the start-up stage shows";
    GameObject& holder = world.scene().createObject("GameManager");
    holder.setActive(false);
    auto& gm = holder.addComponent<GameManager>();
    GameObject& chase = world.scene().createObject("mainCameraObj");
    gm.mainCameraObj = chase.ref();
    GameObject& task = world.scene().createObject("craneCamera");
    // Starts inactive while the chase camera starts active, so both checks further down see a real
    // change made by the level start.
    task.setActive(false);
    auto& orbit = task.addComponent<CameraOrbit>();
    gm.craneCamera = task.ref();
    // The panel and the vehicle are both in place before levelStarted runs, because that call
    // links the crane to the panel's buttons and points the camera at the crane.
    gm.craneUIPanel = assets->instantiate(world, row->panelPrefab()).ref();
    gm.player = assets->instantiate(world, row->vehiclePrefab()).ref();
    auto& music = world.scene().createObject("backgroundSound").addComponent<AudioSource>();
    music.setVolume(0.5f);
    gm.backgroundSound = music.ref<AudioSource>();
    ASSERT_NE(row->levelStarted, nullptr);
    row->levelStarted(gm);
    EXPECT_FLOAT_EQ(music.volume, 0.1f) << "the music steps back for the crane's own sounds";

    auto* crane = gm.player->getComponent<CraneController>();
    ASSERT_NE(crane, nullptr);
    // A hard stop on purpose: the loop indexes both lists with the same counter, so a shorter
    // button list would be read past its end.
    ASSERT_EQ(crane->craneButtons.size(), crane->buttonTags.size());
    for (std::size_t i = 0; i < crane->buttonTags.size(); ++i) {
        ASSERT_TRUE(crane->craneButtons[i]);
        EXPECT_EQ(crane->craneButtons[i]->tag(), crane->buttonTags[i]);
        EXPECT_NE(crane->craneButtons[i]->getComponent<Crane_UI>(), nullptr);
        auto* keys = crane->craneButtons[i]->getComponent<HoldButtonKey>();
        ASSERT_NE(keys, nullptr) << crane->buttonTags[i] << " has no keys";
        EXPECT_EQ(keys->action, crane->buttonTags[i]);
    }
    EXPECT_TRUE(task.activeSelf());
    EXPECT_FALSE(chase.activeSelf());
    ASSERT_TRUE(orbit.target);
    EXPECT_TRUE(orbit.target->transform().isChildOf(gm.player->transform())) << "it orbits the crane";
    step(); // the orbit places the camera on its first frame, framing the hook
    const float away = glm::length(task.transform().position() - orbit.target->transform().position());
    EXPECT_GE(away, 20.0f);
    EXPECT_LE(away, 50.0f);
    const Vec3 toHook = glm::normalize(crane->hook->transform().position() - task.transform().position());
    // Both vectors have length 1, so their dot product is the cosine of the angle between them.
    // Being above cos 25, about 0.906, means that the hook lies within 25 degrees of the view's
    // centre.
    EXPECT_GT(glm::dot(task.transform().forward(), toHook), std::cos(glm::radians(25.0f)))
        << "the hook is in the picture";
    EXPECT_EQ(orbit.keepInSight.get(), crane->hook.get()) << "the view keeps a clear line to the hook";
    EXPECT_EQ(orbit.hookTarget.get(), crane->hook.get()) << "the hook view closes in on the hook";
}

// The music is turned down to 0.1 only from above 0.15; quieter music is left as it is.
TEST_F(CraneKindTest, TheCraneVolumeStepOnlyTurnsLoudMusicDown) {
    GameObject& holder = world.scene().createObject("GameManager");
    holder.setActive(false);
    auto& gm = holder.addComponent<GameManager>();
    gm.SetVolumeForCrane(); // no music source: nothing to turn down
    auto& music = world.scene().createObject("backgroundSound").addComponent<AudioSource>();
    gm.backgroundSound = music.ref<AudioSource>();
    // The pairs straddle the threshold: 0.16 is turned down, 0.15 itself is kept, and 0.05 must
    // not be raised to 0.1.
    for (auto [before, after] :
         {std::pair{1.0f, 0.1f}, std::pair{0.16f, 0.1f}, std::pair{0.15f, 0.15f}, std::pair{0.05f, 0.05f}}) {
        music.setVolume(before);
        gm.SetVolumeForCrane();
        EXPECT_FLOAT_EQ(music.volume, after) << "from " << before;
    }
    // Other kinds leave the music alone at their level start.
    for (const VehicleKind& kind : VehicleKinds::all()) {
        // Kinds without a start function are skipped because there is nothing to call. For the
        // others the volume is reset to 0.5, above the threshold, so a wrongly shared volume step
        // would show.
        if (kind.type == PlayerType::crane || !kind.levelStarted) continue;
        music.setVolume(0.5f);
        kind.levelStarted(gm);
        EXPECT_FLOAT_EQ(music.volume, 0.5f) << kind.dataName;
    }
}

} // namespace
} // namespace gw
