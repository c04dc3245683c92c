/*
 * Drives an Animator in a small world, frame by frame, and checks the states, poses, events and
 * messages that result. The fixture registers the types, opens the asset folder and gathers
 * warnings; a test then makes an inactive object, gives it a controller, activates it and steps
 * the world. The first six tests share the inline controller kMover, while several later ones name
 * controller files from the assets. The controller has to be set before activation, because that
 * is when the Animator takes its default state.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the operations an animation event calls.
class Cue : public Component {
public:
    // The names here have to match the component and op strings of the event in kMover, or the
    // event would find nothing to call.
    static void reflect(TypeBuilder<Cue>& t) {
        t.name("Cue");
        t.op("Hit", &Cue::Hit);
    }
    void Hit(std::string what) { hits.push_back(what); }
    std::vector<std::string> hits;
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiTypes(world_.types());
        registerAnimTypes(world_.types());
        world_.types().add<Cue>();
        auto assets = std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/assets");
        AnimationLibrary::registerValidator(*assets);
        assets_ = assets.get();
        world_.setService<AssetDatabase>(assets);
        world_.log().setObserver([this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) warnings_.emplace_back(text);
        });
    }
    // An object built inactive so its fields are set before the life cycle starts, as data does.
    GameObject& make(const std::string& name) {
        auto& obj = world_.scene().createObject(name);
        obj.setActive(false);
        return obj;
    }
    Animator& animate(GameObject& obj, const char* controllerJson) {
        auto& a = obj.addComponent<Animator>();
        // The name test.json has no file behind it; it shows up in messages, where a test looks
        // for it.
        a.setController(AnimatorController::parse(nlohmann::json::parse(controllerJson), "test.json"));
        return a;
    }
    void run(float seconds) {
        // Rounded to whole frames: 0.25 s gives 15 steps. Cutting off instead could lose a step
        // when the division comes out just below a whole number.
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i)
            world_.step(kFrame);
    }
    World world_;
    AssetDatabase* assets_ = nullptr;
    std::vector<std::string> warnings_;
};

// Walk moves 10 units a second along x, so x shows the time within its loop, and it calls Cue once
// halfway. Stop turns the child Arm by 90 degrees in 0.5 s and hides it at the end. Any state goes
// to Stop when the bool is set; the way back needs it cleared and Stop played out. No transition
// leads to Wave, so only play reaches it.
const char* kMover = R"({
  "parameters": {"Stop": false},
  "defaultState": "Walk",
  "states": [
    {"name": "Walk", "loop": true, "tracks": [
      {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}],
     "events": [{"time": 0.5, "component": "Cue", "op": "Hit", "arg": "step"}]},
    {"name": "Stop", "tracks": [
      {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]},
      {"path": "Arm", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}]},
    {"name": "Wave", "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 2]}]}]}
  ],
  "transitions": [
    {"from": "*", "to": "Stop", "conditions": {"Stop": true}},
    {"from": "Stop", "to": "Walk", "conditions": {"Stop": false}, "afterEnd": true}
  ]
})";

TEST_F(AnimatorTest, DefaultStateLoopsAndWritesTheTransform) {
    auto& obj = make("Walker");
    auto& a = animate(obj, kMover);
    obj.setActive(true);
    EXPECT_EQ(a.currentState(), "Walk");
    run(0.25f);
    // 15 frames are 0.25 s, and 0.25 * 10 = 2.5. One frame is 0.17 units, so the tolerance would
    // show a frame too many or too few.
    EXPECT_NEAR(obj.transform().localPosition().x, 2.5f, 0.01f);
    run(1.0f);
    EXPECT_NEAR(obj.transform().localPosition().x, 2.5f, 0.01f) << "one second later the loop is back there";
}

TEST_F(AnimatorTest, BoolParametersDriveTransitionsAndTheChildTracks) {
    auto& obj = make("Walker");
    auto& arm = world_.scene().createObject("Arm", &obj.transform());
    auto& a = animate(obj, kMover);
    obj.setActive(true);
    run(0.1f);
    a.setBool("Stop", true);
    EXPECT_TRUE(a.getBool("Stop"));
    world_.step(kFrame);
    EXPECT_EQ(a.currentState(), "Stop");
    run(0.25f);
    // A quarter second at 180 degrees a second is 45. The added 3 degrees are one frame's turn, so
    // the tolerance accepts 45 as well as 48, whether or not the step that switched state counts.
    EXPECT_NEAR(signedDegrees(arm.transform().localEulerAngles().y), 45.0f + 90.0f * kFrame * 2, 3.0f);
    EXPECT_TRUE(arm.activeSelf());
    // Stop is still set here, so the transition from any state keeps matching; the arm can only
    // reach its end if the state is not started anew each frame.
    run(0.5f);
    EXPECT_FALSE(arm.activeSelf()) << "the active track hid the child at its end";
    EXPECT_EQ(a.currentState(), "Stop") << "Stop still set: no way back yet";
    a.setBool("Stop", false);
    world_.step(kFrame);
    EXPECT_EQ(a.currentState(), "Walk");
}

TEST_F(AnimatorTest, AfterEndWaitsForTheStateToFinish) {
    auto& obj = make("Walker");
    world_.scene().createObject("Arm", &obj.transform());
    auto& a = animate(obj, kMover);
    obj.setActive(true);
    a.setBool("Stop", true);
    world_.step(kFrame);
    // The condition for going back holds from here, so only afterEnd keeps the state: about 0.3 s
    // in it must still be Stop, about 0.6 s in it must have left.
    a.setBool("Stop", false);
    run(0.3f);
    EXPECT_EQ(a.currentState(), "Stop") << "0.5 s state has not ended";
    run(0.3f);
    EXPECT_EQ(a.currentState(), "Walk");
}

TEST_F(AnimatorTest, PlayByNameRestartsAndUnknownNamesAreReported) {
    auto& obj = make("Walker");
    auto& a = animate(obj, kMover);
    obj.setActive(true);
    a.play("Wave");
    EXPECT_EQ(a.currentState(), "Wave");
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 1.0f) << "the first pose shows at once";
    run(0.5f);
    EXPECT_NEAR(obj.transform().localScale().x, 1.5f, 0.02f);
    a.play("Wave");
    EXPECT_FLOAT_EQ(a.stateTime(), 0.0f);
    // The second call must not add a second warning, and neither may disturb the running Wave.
    a.play("Dance");
    a.play("Dance");
    EXPECT_EQ(a.currentState(), "Wave");
    EXPECT_EQ(std::count_if(warnings_.begin(), warnings_.end(),
                            [](const std::string& w) {
                                return w.find("no state \"Dance\" in test.json") != std::string::npos;
                            }),
              1);
    a.setBool("Run", true);
    EXPECT_FALSE(a.getBool("Run"));
    EXPECT_NE(warnings_.back().find("no bool parameter \"Run\""), std::string::npos);
    EXPECT_FLOAT_EQ(a.stateLength("Walk"), 1.0f);
    EXPECT_FLOAT_EQ(a.stateLength("Dance"), 0.0f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndHidingResets) {
    auto& obj = make("Walker");
    auto& cue = obj.addComponent<Cue>();
    auto& a = animate(obj, kMover);
    obj.setActive(true);
    run(0.4f);
    EXPECT_TRUE(cue.hits.empty());
    run(0.2f);
    EXPECT_EQ(cue.hits, std::vector<std::string>{"step"});
    // This makes 2.6 s in all: the event halfway through the loop has come at 0.5, 1.5 and 2.5 s.
    run(2.0f);
    EXPECT_EQ(cue.hits.size(), 3u) << "once per loop, t = " << a.stateTime();
    a.play("Wave");
    // No step lies between hiding and showing, so the reset to the default state has to come from
    // the activation change itself.
    obj.setActive(false);
    obj.setActive(true);
    EXPECT_EQ(a.currentState(), "Walk") << "showing the object starts from the default state";
    EXPECT_FALSE(a.getBool("Stop"));
}

TEST_F(AnimatorTest, PausedGameHoldsScaledAnimatorsOnly) {
    auto& obj = make("Walker");
    auto& a = animate(obj, kMover);
    auto& other = make("Realtime");
    auto& b = animate(other, kMover);
    b.unscaledTime = true;
    obj.setActive(true);
    other.setActive(true);
    // Steps still pass 1/60 s each, but scaled time stands still; only the animator on unscaled
    // time moves on.
    world_.time().setTimeScale(0.0f);
    run(0.25f);
    EXPECT_FLOAT_EQ(a.stateTime(), 0.0f);
    EXPECT_NEAR(b.stateTime(), 0.25f, 0.01f);
}

TEST_F(AnimatorTest, HandHintsSlideTheirImageAndFadeItInAndOut) {
    for (const char* state :
         {"Excavator Hand Up", "Excavator Hand Down", "Excavator Hand Left", "Excavator Hand Right"}) {
        SCOPED_TRACE(state);
        auto& hand = make("Hand");
        auto& rect = hand.addComponent<RectTransform>();
        auto& image = hand.addComponent<UiImage>();
        auto& a = hand.addComponent<Animator>();
        // Only the path is set; the controller is loaded when the object becomes active, so
        // controllerData can be checked without a step.
        a.controller = "anim/excavator_hand.json";
        hand.setActive(true);
        ASSERT_NE(a.controllerData(), nullptr) << (warnings_.empty() ? "" : warnings_.back());
        EXPECT_EQ(a.currentState(), "Idle");
        a.play(state);
        EXPECT_FLOAT_EQ(image.color.a, 0.0f);
        const Vec2 start = rect.anchoredPosition;
        // The checks follow one pass: full alpha at 0.7 s, well along its way at 1.2 s, fading at
        // 1.35 s, and at 1.65 s back at the start in the next pass.
        run(0.7f);
        EXPECT_FLOAT_EQ(image.color.a, 1.0f);
        run(0.5f);
        const Vec2 moved = rect.anchoredPosition - start;
        const std::string s = state;
        const Vec2 direction = s.ends_with("Up")     ? Vec2(0, 1)
                               : s.ends_with("Down") ? Vec2(0, -1)
                               : s.ends_with("Left") ? Vec2(-1, 0)
                                                     : Vec2(1, 0);
        EXPECT_GT(glm::dot(moved, direction), 100.0f);
        // The image may not drift sideways: for a hint along x this looks at y, and for one along
        // y at x.
        EXPECT_LT(std::abs(direction.x != 0.0f ? moved.y : moved.x), 0.01f);
        run(0.15f);
        EXPECT_LT(image.color.a, 0.5f) << "fading out towards the loop's end";
        run(0.3f);
        EXPECT_EQ(a.currentState(), state) << "the hint keeps looping";
        EXPECT_NEAR(glm::dot(rect.anchoredPosition - start, direction), 0.0f, 0.01f) << "back at the start";
        world_.scene().destroy(hand);
        world_.step(kFrame);
    }
    // front is evaluated only when the expectation fails, so it is not called on an empty list.
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(AnimatorTest, FadeImageDipsToOpaqueAndStopsCatchingPointers) {
    auto& fade = make("Fade");
    auto& image = fade.addComponent<UiImage>();
    // Starts opaque, so the alpha of 0 below can only come from the controller's default state.
    image.color = Color(0, 0, 0, 1);
    auto& a = fade.addComponent<Animator>();
    a.controller = "anim/fade_image.json";
    fade.setActive(true);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f) << "hidden until played";
    EXPECT_FALSE(image.raycastTarget);
    a.play("Fade Image");
    EXPECT_TRUE(image.raycastTarget) << "covers the screen while it plays";
    run(0.5f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    EXPECT_FLOAT_EQ(image.color.r, 0.0f) << "alpha tracks leave the colour alone";
    run(0.8f);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    EXPECT_FALSE(image.raycastTarget);
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

// The standing and phoning pedestrians are built on the walking one's controller: each starts in its
// own pose, stops for the traffic and goes back to that pose, and only the walker ever walks.
TEST_F(AnimatorTest, EachPedestrianKeepsItsPoseAndStopsForTheTraffic) {
    const std::pair<const char*, const char*> cases[] = {{"anim/pedestrian.json", "Walk"},
                                                         {"anim/pedestrian_standing.json", "Idle"},
                                                         {"anim/pedestrian_phone.json", "Phone"}};
    for (const auto& [file, pose] : cases) {
        SCOPED_TRACE(file);
        auto& person = make("Person");
        auto& a = person.addComponent<Animator>();
        a.controller = file;
        person.setActive(true);
        ASSERT_NE(a.controllerData(), nullptr);
        EXPECT_EQ(a.currentState(), pose);
        a.setBool("Stop", true);
        run(0.1f);
        EXPECT_EQ(a.currentState(), "Stop");
        a.setBool("Stop", false);
        run(0.1f);
        EXPECT_EQ(a.currentState(), pose);
        if (std::string(pose) != "Walk") {
            a.setBool("Idle", true);
            a.setBool("Phone", true);
            run(0.1f);
            EXPECT_EQ(a.currentState(), pose) << "a pedestrian that does not walk keeps its one pose";
        }
        world_.scene().destroy(person);
        world_.step(kFrame);
    }
}

TEST_F(AnimatorTest, ShippedControllersPassTheAssetCheck) {
    for (const char* file : {"anim/excavator_hand.json", "anim/fade_image.json", "anim/pedestrian.json",
                             "anim/pedestrian_standing.json", "anim/pedestrian_phone.json"}) {
        SCOPED_TRACE(file);
        World scratch;
        auto problems = assets_->check(scratch, file);
        EXPECT_TRUE(problems.empty()) << problems.front().text();
    }
}

TEST_F(AnimatorTest, BrokenControllerFileIsReportedWithItsPlace) {
    AnimationLibrary::of(world_).add("anim/ok.json", nullptr);
    auto& obj = make("Broken");
    auto& a = obj.addComponent<Animator>();
    a.controller = "anim/missing.json";
    std::vector<std::string> errors;
    // From here the test's own observer keeps errors only, so a warning cannot upset the count of
    // one.
    world_.log().setObserver([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    obj.setActive(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/Broken"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("anim/missing.json"), std::string::npos) << errors[0];
    a.play("Fade Image");
    EXPECT_EQ(a.currentState(), "");
}

TEST_F(AnimatorTest, ColourAndFieldTracksNeedAMatchingComponent) {
    auto& obj = make("Plain");
    auto& a = animate(obj, R"({"states": [{"name": "Tint", "tracks": [
        {"property": "color", "keys": [{"time": 0, "value": [1, 0, 0, 1]}]}]}]})");
    // The controller names no default state, yet Tint is started and its missing target reported
    // on activation, before any step.
    obj.setActive(true);
    ASSERT_FALSE(warnings_.empty());
    EXPECT_NE(warnings_.back().find("no component with a field \"color\" on /Plain"), std::string::npos)
        << warnings_.back();
    auto& img = obj.addComponent<UiImage>();
    // Playing again looks the component up anew, so the image added since is found; the single key
    // at 0 s sets its colour at once.
    a.play("Tint");
    EXPECT_EQ(img.color, Color(1, 0, 0, 1)) << "the first component with a colour field is used";
}

} // namespace
} // namespace gw
