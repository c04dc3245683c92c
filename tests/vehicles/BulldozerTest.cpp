// The bulldozer's blade on the crane-style hold buttons, its limits, the one-time switch to driving
// once the blade is down, and the mud piles it clears.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/ChaseCamera.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/bulldozer/BulldozerController.h"
#include "game/vehicles/bulldozer/RemoveMudPiles.h"
#include "game/vehicles/crane/Crane_UI.h"
#include "tests/support/GameFixture.h"

namespace gw {
namespace {

// The blade tests share one hand-built world. build() wires manager, level, camera and bulldozer
// together, hold() and lift() press and release the blade buttons, and run() or step() lets time
// pass before the results are read. The log observer set in SetUp counts the line written at the
// switch to driving, so a test can tell one switch from a repeated one.
class BulldozerTest : public test::GameFixture {
protected:
    GameManager* gm = nullptr;
    Level_Handler* level = nullptr;
    BulldozerController* dozer = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    GameObject* up = nullptr;
    GameObject* down = nullptr;
    // Counts the matching log lines over the whole test, including the step inside build().
    int switchLines = 0;
    LogLevel lastLevel = LogLevel::Debug;

    void SetUp() override {
        GameFixture::SetUp();
        world.log().setEnabled(true);
        // The text must match exactly, so other log lines leave both fields alone. The comma keeps
        // the two assignments under the one condition: lastLevel is the level of the last matching
        // line, not of the last line logged.
        world.log().setObserver([this](LogLevel lvl, std::string_view text) {
            if (text == "adjgdkajg") ++switchLines, lastLevel = lvl;
        });
    }
    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        return world.scene().createObject(name, parent ? &parent->transform() : nullptr);
    }

    // A bare gameplay controller and level, then the bulldozer with its blade at `startAngle`.
    void build(bool bullHand, float startAngle = 0.0f) {
        GameObject& gmObj = make("GameManager");
        // The object is switched off before the manager component is added, and Instance is then
        // set by hand.
        gmObj.setActive(false);
        gm = &gmObj.addComponent<GameManager>();
        GameManager::Instance = gm->ref<GameManager>();
        gm->raceUIPanel = make("raceUIPanel").ref();
        // The race panel and the camera rig both start hidden, so finding them active later proves
        // that the switch turned them on.
        gm->raceUIPanel->setActive(false);
        gm->bulldozerUIPanel = make("bulldozerUIPanel").ref();
        GameObject& rig = make("mainCameraObj");
        rig.setActive(false);
        gm->mainCameraObj = rig.ref();
        gm->mainCamera = make("chase", &rig).addComponent<ChaseCamera>().ref<ChaseCamera>();
        GameObject& levelObj = make("level");
        level = &levelObj.addComponent<Level_Handler>();
        level->isBullHand = bullHand;
        gm->currentLevelModel = level->ref<Level_Handler>();

        GameObject& body = make("bulldozer");
        gm->bulldozer = body.ref();
        arm = &make("arm", &body);
        // startAngle is the pitch. A negative one such as -6 is the same rotation as 354, which is
        // why a test checks the sign read back.
        arm->transform().setLocalEulerAngles({startAngle, 180, 0});
        hand = &make("hand", &body);
        hand->setActive(false);
        dozer = &body.addComponent<BulldozerController>();
        // These references are filled in after the component is added, so the blade's angle can be
        // taken from bulldozerArm only from the step below onwards.
        dozer->bulldozerArm = arm->ref();
        dozer->armDownHand = hand->ref();
        dozer->mudInBulldozer = make("mud", arm).ref();
        dozer->mudInBulldozer->setActive(false);
        // Each pair holds the address of a fixture field and a tag, so the loop fills up and down
        // while giving each button its tag and its Crane_UI.
        for (auto [field, tag] : {std::pair{&up, "ArmUp"}, std::pair{&down, "ArmDown"}}) {
            *field = &make(tag);
            (*field)->setTag(tag);
            (*field)->addComponent<Crane_UI>();
        }
        // One frame runs before the test body. A blade that starts below -5 with isBullHand set
        // has already switched when build() returns.
        step();
    }
    // An empty reference also counts as not shown, so a false answer alone does not prove that the
    // panel exists.
    static bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    // Calls the handler directly, without a pointer event from the UI. The object must carry a
    // Crane_UI, as up and down do once build() has run.
    void hold(GameObject* b) { b->getComponent<Crane_UI>()->onPointerDown({}); }
    void lift(GameObject* b) { b->getComponent<Crane_UI>()->onPointerUp({}); }
};

TEST_F(BulldozerTest, LoweringFromZeroReachesMinusFiveInHalfASecondAndSwitchesToDrivingOnce) {
    build(true);
    EXPECT_TRUE(hand->activeSelf()) << "the hint asks for the blade";
    hold(down);
    // At 10 degrees a second the blade is near -4.5 here, just short of the -5 that triggers the
    // switch.
    run(0.45);
    EXPECT_TRUE(shown(gm->bulldozerUIPanel));
    const double from = world.time().time() - 0.45;
    // Steps singly to catch the frame of the switch; the cap of ten frames makes a missing switch
    // fail instead of looping forever.
    for (int i = 0; i < 10 && !dozer->isArmDown; ++i)
        step();
    EXPECT_NEAR(world.time().time() - from, 0.5, 1.5 / 60.0);
    EXPECT_LE(dozer->armValue, -5.0f);
    // The blade may pass -5 by no more than one frame's travel, 10 / 60 or about 0.17 degrees, so
    // it ends between -5.17 and -5.
    EXPECT_GT(dozer->armValue, -5.0f - 10.0f / 60.0f - 1e-3f);
    EXPECT_TRUE(dozer->isArmDown);
    EXPECT_TRUE(dozer->isArmUp);
    EXPECT_FALSE(shown(gm->bulldozerUIPanel));
    EXPECT_TRUE(shown(gm->raceUIPanel));
    EXPECT_TRUE(gm->mainCameraObj->activeSelf());
    EXPECT_EQ(gm->mainCamera->target.get(), gm->bulldozer.get()) << "the chase camera follows the bulldozer";
    EXPECT_FALSE(hand->activeSelf());
    lift(down);
    hold(up);
    // A second of raising adds about 10 degrees, taking the blade from about -5 to about +5.
    run(1.0);
    lift(up);
    EXPECT_GT(dozer->armValue, 0.0f) << "the blade still moves after the switch";
    run(0.5);
    EXPECT_FALSE(hand->activeSelf()) << "the hint never comes back";
    EXPECT_EQ(switchLines, 1);
    EXPECT_EQ(lastLevel, LogLevel::Info) << "a note, not an error";
}

TEST_F(BulldozerTest, ABladeAlreadyDownSwitchesOnTheFirstFrame) {
    build(true, -6.0f);
    EXPECT_FLOAT_EQ(dozer->armValue, -6.0f) << "read in signed form, not as 354";
    EXPECT_TRUE(dozer->isArmDown);
    EXPECT_TRUE(shown(gm->raceUIPanel));
    EXPECT_EQ(switchLines, 1);
}

TEST_F(BulldozerTest, WithoutTheBladeStageThereIsNoHintAndNoSwitch) {
    // The blade starts past -5, so only isBullHand being false can hold the switch back.
    build(false, -6.0f);
    hold(down);
    run(1.0);
    EXPECT_FALSE(dozer->isArmDown);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(shown(gm->bulldozerUIPanel));
    EXPECT_LT(dozer->armValue, -6.0f) << "the blade still answers its buttons";
}

struct LimitCase {
    const char* name;
    const char* button;
    float start;
    float limit;
};

class BladeLimits : public BulldozerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(BladeLimits, TheBladeStopsWithinOneStepOfItsLimit) {
    const LimitCase& c = GetParam();
    build(false, c.start);
    // The std::string makes this compare characters; two const char pointers would be compared by
    // address.
    hold(c.button == std::string("ArmUp") ? up : down);
    // Ten seconds would cover 100 degrees, more than either limit allows, so the blade has surely
    // stopped by the end.
    run(10.0);
    const float oneStep = 10.0f / 60.0f + 1e-3f;
    EXPECT_NEAR(dozer->armValue, c.limit, oneStep);
    // The sign of the limit gives the direction. Raising ends between 66 and about 66.17, lowering
    // between -11 and about -11.17.
    if (c.limit > 0)
        EXPECT_GT(dozer->armValue, c.limit) << "the guard is tested before the step";
    else
        EXPECT_LT(dozer->armValue, c.limit);
}

INSTANTIATE_TEST_SUITE_P(Blade, BladeLimits,
                         ::testing::Values(LimitCase{"Up", "ArmUp", 0.0f, 66.0f},
                                           LimitCase{"Down", "ArmDown", 0.0f, -11.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulldozerTest, ASecondBulldozerRemovesItself) {
    build(false);
    GameObject& second = make("second");
    // Taken before the step, because the plain reference must not be used once the object is gone,
    // while a Ref then tests as false.
    Ref<GameObject> secondRef = second.ref();
    second.addComponent<BulldozerController>();
    step();
    EXPECT_FALSE(secondRef) << "the first live bulldozer keeps the job";
    EXPECT_EQ(BulldozerController::instance.get(), dozer);
}

TEST_F(BulldozerTest, APushedPileCountsOnceShowsMudAndVanishes) {
    build(false);
    // Two are required, so the single pile here leaves the level one short of its goal.
    level->RequredMudToClear = 2;
    GameObject& pileObj = make("pile");
    auto& pile = pileObj.addComponent<RemoveMudPiles>();
    GameObject& other = make("wheel");
    auto& wheel = other.addComponent<BoxCollider>();
    GameObject& tool = make("blade");
    // The tag is what sets this collider apart from the wheel, which has none.
    tool.setTag("Drill");
    auto& blade = tool.addComponent<BoxCollider>();
    pile.onTriggerEnter(wheel);
    EXPECT_EQ(level->mudCleared, 0) << "only the tool clears";
    pile.onTriggerEnter(blade);
    EXPECT_EQ(level->mudCleared, 1);
    EXPECT_TRUE(dozer->mudInBulldozer->activeSelf());
    EXPECT_FALSE(pileObj.activeSelf());
    // The pile is already inactive, but a direct call still reaches it, so this checks that the
    // component itself refuses a second count.
    pile.onTriggerEnter(blade);
    EXPECT_EQ(level->mudCleared, 1) << "a cleared pile is never counted again";
}

} // namespace
} // namespace gw
