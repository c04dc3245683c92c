/*
 * Checks in which order the world calls component callbacks and phase hooks, and how activation,
 * destruction, lookup and reparenting of scene objects behave. Recorder components append each
 * callback to the shared recorded() list; a test builds objects, clears the list, steps the world
 * and compares the list with the exact sequence it expects. Calls made during set-up are logged
 * too, so where a test clears the list decides which of them it sees. The last test builds its own
 * World instead, and reads standard error rather than the list.
 */
#include <gtest/gtest.h>

#include "engine/core/DataError.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

using namespace gw;
using gw::test::recorded;

namespace {

struct Recorder : Component {
    std::string id = "?";
    // The id is read at the moment of the call, so callbacks that run before a test has assigned
    // it are logged under "?".
    void note(const char* what) { recorded().push_back(id + ":" + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }
    static void reflect(TypeBuilder<Recorder>& t) { t.name("Recorder").field("id", &Recorder::id); }
};

/// A controller reached through a static instance, first created wins.
struct Controller : Component {
    static inline Ref<Controller> Instance;
    // A handle to a destroyed object reads as absent, so a Controller that wakes after the holder
    // is gone would take the place. One that woke earlier does not, as this check runs only in
    // awake.
    void awake() override {
        if (!Instance) Instance = ref<Controller>();
    }
    static void reflect(TypeBuilder<Controller>& t) { t.name("Controller"); }
};

class Lifecycle : public gw::test::WorldFixture {
protected:
    // The recorded() list is not part of the fixture, so it is emptied here to keep one test's
    // calls out of the next one's expectations.
    void SetUp() override {
        WorldFixture::SetUp();
        recorded().clear();
        world.types().add<Recorder>();
        world.types().add<Controller>();
    }
    // On an active object addComponent runs awake and enable before it returns, so both are logged
    // as "?" and only later calls carry the id. On an inactive object they wait, and are logged
    // with the real id.
    Recorder& add(GameObject& o, const std::string& id) {
        auto& r = o.addComponent<Recorder>();
        r.id = id;
        return r;
    }
};

// Adding the component wakes and enables it at once, while start waits for the next frame. Two
// steps therefore give one start, then update and late twice.
TEST_F(Lifecycle, FirstFrameRunsBeforeFirstUpdateThenLateUpdate) {
    GameObject& o = world.scene().createObject("o");
    recorded().clear();
    add(o, "a");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"?:awake", "?:enable"})); // id set after add
    recorded().clear();
    step(2);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"a:start", "a:update", "a:late", "a:update", "a:late"}));
}

TEST_F(Lifecycle, HooksOfAPhaseRunInTheirStatedOrderWhateverTheOrderTheyWereAddedIn) {
    // Installed as a game installs them, UI first, devices last; each phase runs them by order.
    struct Hook {
        Phase phase;
        HookOrder order;
        const char* name;
    } hooks[] = {
        {Phase::Input, HookOrder::Ui, "ui"},
        {Phase::Update, HookOrder::Services, "audio"},
        {Phase::Input, HookOrder::Automation, "script"},
        {Phase::LateUpdate, HookOrder::Ui, "focus"},
        {Phase::Input, HookOrder::Automation, "bot"},
        {Phase::LateUpdate, HookOrder::Services, "late"},
        {Phase::Input, HookOrder::Devices, "keyboard"},
        {Phase::Input, HookOrder::Services, "service"},
    };
    // Each hook copies the name pointer, which refers to a string literal, so it does not depend
    // on the array. Hooks of equal order keep the order they were added in: "script" comes before
    // "bot".
    for (const Hook& h : hooks)
        world.addHook(h.phase, h.order, [name = h.name] { recorded().push_back(name); });
    // Added while its phase runs: one whose order is still to come runs in this frame, one whose
    // order has passed from the next frame on.
    bool added = false;
    // The flag makes this hook add its pair once; without it, two more hooks would join on each
    // step.
    world.addHook(Phase::Input, HookOrder::Automation, [&] {
        if (added) return;
        added = true;
        world.addHook(Phase::Input, HookOrder::Ui, [] { recorded().push_back("new ui"); });
        world.addHook(Phase::Input, HookOrder::Devices, [] { recorded().push_back("new pad"); });
    });
    recorded().clear();
    step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"keyboard", "script", "bot", "service", "ui", "new ui",
                                                    "audio", "late", "focus"}));
    recorded().clear();
    step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"keyboard", "new pad", "script", "bot", "service", "ui",
                                                    "new ui", "audio", "late", "focus"}));
}

// An object's own switch stays on while its parent is off, but nothing wakes until the whole chain
// is active. The second activation comes before any step, so enable is repeated, awake is not, and
// the start still owed runs in the following step.
TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndFollowsItsParent) {
    GameObject& parent = world.scene().createObject("parent");
    GameObject& child = world.scene().createObject("child", &parent.transform());
    parent.setActive(false);
    auto& r = add(child, "c");
    r.id = "c";
    EXPECT_TRUE(recorded().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    step();
    EXPECT_TRUE(recorded().empty());
    parent.setActive(true);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"c:awake", "c:enable"}));
    recorded().clear();
    parent.setActive(false);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"c:disable"}));
    recorded().clear();
    parent.setActive(true);
    step();
    // Awake and start run once only.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"c:enable", "c:start", "c:update", "c:late"}));
}

// Disabling before the first frame postpones start rather than dropping it: it runs in the first
// step after the component is enabled.
TEST_F(Lifecycle, DisabledComponentGetsNoCallbacksUntilEnabled) {
    GameObject& o = world.scene().createObject("o");
    auto& r = add(o, "a");
    r.setEnabled(false);
    recorded().clear();
    step();
    EXPECT_TRUE(recorded().empty());
    r.setEnabled(true);
    step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"a:enable", "a:start", "a:update", "a:late"}));
}

// What counts is when the component was added, not its object: o1 is older, yet o2's component
// goes first. The first step uses up the start calls, leaving a plain frame to compare.
TEST_F(Lifecycle, UpdatesRunInCreationOrder) {
    GameObject& o1 = world.scene().createObject("1");
    GameObject& o2 = world.scene().createObject("2");
    add(o2, "second");
    add(o1, "first");
    step();
    recorded().clear();
    step();
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{"second:update", "first:update", "second:late", "first:late"}));
}

// destroy marks the object at once, but its handles stay valid until the next step ends. The child
// goes with its parent, and gets disable and destroy but no further update.
TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndHandlesReadAbsent) {
    GameObject& parent = world.scene().createObject("parent");
    GameObject& child = world.scene().createObject("child", &parent.transform());
    auto& r = add(child, "c");
    Ref<GameObject> parentRef = parent.ref();
    Ref<Recorder> recRef = r.ref<Recorder>();
    step();
    recorded().clear();
    world.scene().destroy(parent);
    EXPECT_TRUE(parentRef); // still there until the frame ends
    EXPECT_TRUE(parent.isDestroyed());
    step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.get(), nullptr);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"c:disable", "c:destroy"}));
    EXPECT_EQ(world.scene().objectCount(), 0u);
}

TEST_F(Lifecycle, StaticInstanceOfADestroyedObjectReadsAbsent) {
    // The instance is static and outlives a single test, so it is emptied first; otherwise a
    // leftover holder could keep "a" from claiming it.
    Controller::Instance.reset();
    GameObject& a = world.scene().createObject("a");
    a.addComponent<Controller>();
    GameObject& b = world.scene().createObject("b");
    b.addComponent<Controller>();
    ASSERT_TRUE(Controller::Instance);
    EXPECT_EQ(&Controller::Instance->gameObject(), &a); // first created wins
    world.scene().destroy(a);
    step();
    EXPECT_FALSE(Controller::Instance);
    Controller::Instance.reset();
}

TEST_F(Lifecycle, FindByPathNameAndTag) {
    GameObject& root = world.scene().createObject("Root");
    GameObject& panel = world.scene().createObject("Panel", &root.transform());
    GameObject& hidden = world.scene().createObject("Button", &panel.transform());
    GameObject& shown = world.scene().createObject("Other", &root.transform());
    GameObject& visible = world.scene().createObject("Button", &shown.transform());
    panel.setActive(false);
    hidden.setTag("Player");
    EXPECT_EQ(world.scene().find("/Root/Panel/Button"), &hidden);
    EXPECT_EQ(world.scene().find("//Button"), &visible); // active ones first
    visible.setActive(false);
    EXPECT_EQ(world.scene().find("//Button"), &hidden); // then depth-first among inactive
    EXPECT_EQ(world.scene().find("/Root/Nope"), nullptr);
    // The tagged object's own switch is on; it is the inactive panel above it that hides it.
    EXPECT_EQ(world.scene().findWithTag("Player"), nullptr); // inactive objects are not found by tag
    panel.setActive(true);
    EXPECT_EQ(world.scene().findWithTag("Player"), &hidden);
    EXPECT_EQ(root.transform().getChild(1), &shown.transform());
    // An index past the last child gives null.
    EXPECT_EQ(root.transform().getChild(5), nullptr);
    EXPECT_EQ(hidden.path(), "/Root/Panel/Button");
}

TEST_F(Lifecycle, ReparentingKeepsWorldPoseOrLocalPose) {
    GameObject& a = world.scene().createObject("a");
    GameObject& b = world.scene().createObject("b");
    a.transform().setPosition({10, 0, 0});
    a.transform().setLocalEulerAngles({0, 90, 0});
    b.transform().setPosition({10, 0, 5});
    // Keeping the world pose recomputes the local one: b lies 5 along world +Z from a, which is -5
    // along a's right.
    b.transform().setParent(&a.transform(), true);
    EXPECT_NEAR(b.transform().position().z, 5, 1e-4);
    EXPECT_NEAR(b.transform().localPosition().x, -5, 1e-4); // a's right is world -Z
    GameObject& c = world.scene().createObject("c");
    c.transform().setLocalPosition({0, 0, 1});
    // Keeping the local pose moves the object instead: one unit along a's forward from x = 10
    // gives x = 11.
    c.transform().setParent(&a.transform(), false);
    EXPECT_NEAR(c.transform().position().x, 11, 1e-4); // a's forward is world +X
    // Both b and c now hang below a, so a is the only root left.
    EXPECT_EQ(world.scene().roots().size(), 1u);
}

// The hider is created first, so its update comes before b's. By then b has already started, and
// it is disabled before its own update and late calls.
TEST_F(Lifecycle, DeactivatingDuringUpdateStopsLaterCallbacksOfThatFrame) {
    struct Hider : Component {
        Ref<GameObject> target;
        void update() override {
            if (auto* t = target.get()) t->setActive(false);
        }
    };
    GameObject& a = world.scene().createObject("a");
    GameObject& b = world.scene().createObject("b");
    a.addComponent<Hider>().target = b.ref();
    add(b, "b");
    step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"?:awake", "?:enable", "b:start", "b:disable"}));
}

} // namespace

namespace {

// A component that loads data at run time (a level template, an animation controller) and fails.
struct DataLoader : Component {
    // Read in start, not on creation, so a test can still change it between addComponent and the
    // first step.
    bool data = true;
    void start() override {
        if (data) throw DataError("levels/templates/city_09.json: at /children/3: expected a name");
        throw std::runtime_error("a plain fault");
    }
};

// The game switches its log off; the player or data author still sees errors in the data.
TEST(LifecycleLog, DataErrorsAtRunTimeReachStandardErrorWhileTheLogIsOff) {
    World world;
    world.log().setEnabled(false);
    world.scene().createObject("Level").addComponent<DataLoader>();
    world.scene().createObject("Other").addComponent<DataLoader>().data = false;
    ::testing::internal::CaptureStderr();
    // Both start calls throw inside this step, and neither exception may leave it. The data error
    // is printed with the callback's name and the object's path in front.
    world.step(1.0f / 60.0f);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("start on /Level: levels/templates/city_09.json: at /children/3: expected a name"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("a plain fault"), std::string::npos) << "other lines stay quiet: " << err;
}

} // namespace
