// The scene calls a per-frame callback only on the components whose type overrides it, and only while
// they are active and enabled; these tests hold it to the order and the behaviour of calling every
// component in creation order, through activation, destruction and additions in the middle of a frame.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

using namespace gw;
using gw::test::recorded;

namespace {

struct Quiet : Component {
    void start() override { recorded().push_back("quiet:start"); }
};
struct Updates : Component {
    void update() override {}
};
struct LateOnly : Component {
    void lateUpdate() override {}
};
struct FixedOnly : Component {
    void fixedUpdate() override {}
};
struct DerivedFromUpdates : Updates {
    void lateUpdate() override {}
};
class Hidden : public Component {
    void update() override {} // an override that cannot be named from outside still counts
};
struct Registered : Component {
    void update() override {}
    static void reflect(TypeBuilder<Registered>& t) { t.name("Registered"); }
};

TEST(UpdatePhases, ATypeHasTheCallbacksItOverrides) {
    struct Case {
        const char* type;
        std::uint8_t phases, expected;
    };
    const Case cases[] = {
        {"Component", Component::phasesOf<Component>(), 0},
        {"Quiet", Component::phasesOf<Quiet>(), 0},
        {"Updates", Component::phasesOf<Updates>(), Component::kUpdatePhase},
        {"LateOnly", Component::phasesOf<LateOnly>(), Component::kLateUpdatePhase},
        {"FixedOnly", Component::phasesOf<FixedOnly>(), Component::kFixedUpdatePhase},
        {"DerivedFromUpdates", Component::phasesOf<DerivedFromUpdates>(),
         Component::kUpdatePhase | Component::kLateUpdatePhase},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int(c.phases), int(c.expected)) << c.type;
    // Whether or not the compiler lets the override be named, it is never missed.
    EXPECT_TRUE(Component::phasesOf<Hidden>() & Component::kUpdatePhase);
}

TEST(UpdatePhases, ComponentsKnowTheirPhasesHoweverTheyAreMade) {
    World world;
    world.types().add<Registered>();
    GameObject& o = world.scene().createObject("o");
    EXPECT_EQ(o.addComponent<LateOnly>().phases(), Component::kLateUpdatePhase);
    // Data creates components through the registry.
    const TypeInfo* info = world.types().find("Registered");
    ASSERT_TRUE(info);
    EXPECT_EQ(o.attach(info->create()).phases(), Component::kUpdatePhase);
    // A type the registry does not know, attached without its static type, gets every callback.
    EXPECT_EQ(o.attach(std::make_shared<LateOnly>()).phases(), Component::kAllPhases);
}

// Records every callback as "<name>:<what>" and runs an optional action inside its update.
struct Probe : Component {
    std::string name;
    std::function<void(Probe&)> onUpdate;
    void note(const char* what) { recorded().push_back(name + ":" + what); }
    void fixedUpdate() override { note("fixed"); }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { note("late"); }
};

class UpdateLists : public gw::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        recorded().clear();
    }
    Probe& probe(const std::string& name, Transform* parent = nullptr) {
        GameObject& o = world.scene().createObject(name, parent);
        auto& p = o.addComponent<Probe>();
        p.name = name;
        return p;
    }
    // Only the update calls of one frame.
    std::vector<std::string> updatesOfAFrame() {
        recorded().clear();
        step();
        std::vector<std::string> out;
        for (auto& r : recorded())
            if (r.ends_with(":update")) out.push_back(r.substr(0, r.size() - 7));
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(UpdateLists, EveryPhaseRunsInCreationOrderAmongComponentsThatDoNothing) {
    probe("a");
    world.scene().createObject("props").addComponent<Quiet>();
    probe("b");
    world.scene().createObject("more").addComponent<Updates>();
    probe("c");
    step(); // first frame: starts
    recorded().clear();
    world.step(0.02f); // exactly one fixed step
    EXPECT_EQ(recorded(), (Names{"a:fixed", "b:fixed", "c:fixed", "a:update", "b:update", "c:update",
                                 "a:late", "b:late", "c:late"}));
}

TEST_F(UpdateLists, ReactivatedComponentsKeepTheirPlaceInTheOrder) {
    Probe& a = probe("a");
    Probe& b = probe("b");
    probe("c");
    step();
    a.gameObject().setActive(false);
    b.setEnabled(false);
    EXPECT_EQ(updatesOfAFrame(), (Names{"c"}));
    b.setEnabled(true);
    a.gameObject().setActive(true);
    EXPECT_EQ(updatesOfAFrame(), (Names{"a", "b", "c"}));
    // A parent's activation reaches the components below it, in their own order.
    GameObject& parent = world.scene().createObject("parent");
    probe("d", &parent.transform());
    step();
    parent.setActive(false);
    EXPECT_EQ(updatesOfAFrame(), (Names{"a", "b", "c"}));
    parent.setActive(true);
    EXPECT_EQ(updatesOfAFrame(), (Names{"a", "b", "c", "d"}));
}

TEST_F(UpdateLists, ActivationDuringUpdateReachesOnlyWhatComesLaterInTheFrame) {
    Probe& a = probe("a");
    Probe& b = probe("b");
    Probe& c = probe("c");
    Probe& d = probe("d");
    step();
    a.setEnabled(false);
    d.setEnabled(false);
    EXPECT_EQ(updatesOfAFrame(), (Names{"b", "c"}));
    // b brings back a (already passed this frame) and d (still ahead), and switches itself off and on
    // again, which must not give it a second turn.
    b.onUpdate = [&](Probe& self) {
        a.setEnabled(true);
        d.setEnabled(true);
        self.setEnabled(false);
        self.setEnabled(true);
        self.onUpdate = nullptr;
    };
    EXPECT_EQ(updatesOfAFrame(), (Names{"b", "c", "d"}));
    EXPECT_EQ(updatesOfAFrame(), (Names{"a", "b", "c", "d"}));
    // c hides itself and b; d still runs this frame.
    c.onUpdate = [&](Probe& self) {
        b.gameObject().setActive(false);
        self.gameObject().setActive(false);
    };
    EXPECT_EQ(updatesOfAFrame(), (Names{"a", "b", "c", "d"}));
    EXPECT_EQ(updatesOfAFrame(), (Names{"a", "d"}));
}

TEST_F(UpdateLists, DestructionDuringUpdateStopsLaterCallbacksAndFreesNothingTooEarly) {
    Probe& a = probe("a");
    Probe& b = probe("b");
    Probe& c = probe("c");
    probe("d");
    step();
    Ref<Probe> bRef = b.ref<Probe>();
    a.onUpdate = [&](Probe& self) {
        world.scene().destroy(c.gameObject());
        self.onUpdate = nullptr;
    };
    b.onUpdate = [&](Probe& self) { world.scene().destroy(self.gameObject()); };
    recorded().clear();
    step();
    std::erase_if(recorded(), [](const std::string& r) { return r.ends_with(":fixed"); });
    // c was destroyed before its turn; b destroyed itself after its update, and its late call is gone too.
    EXPECT_EQ(recorded(), (Names{"a:update", "b:update", "d:update", "a:late", "d:late"}));
    EXPECT_FALSE(bRef);
    EXPECT_EQ(updatesOfAFrame(), (Names{"a", "d"}));
}

TEST_F(UpdateLists, ComponentsAddedDuringUpdateStartNextFrame) {
    Probe& a = probe("a");
    probe("b");
    step();
    int made = 0;
    // Enough new components to move the lists in memory while they are being walked.
    a.onUpdate = [&](Probe& self) {
        for (int i = 0; i < 200; ++i) {
            auto& p = (i % 2 ? self.gameObject() : world.scene().createObject("new")).addComponent<Probe>();
            p.name = "n" + std::to_string(made++);
        }
        self.onUpdate = nullptr;
    };
    EXPECT_EQ(updatesOfAFrame(), (Names{"a", "b"}));
    Names next = updatesOfAFrame();
    ASSERT_EQ(next.size(), 202u);
    EXPECT_EQ(next[0], "a");
    EXPECT_EQ(next[1], "b");
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(next[2 + i], "n" + std::to_string(i));
}

// Many frames of random switching, hiding, destroying and adding from inside the updates: each pass
// calls components in creation order, each at most once, and none that was off when its turn came.
TEST_F(UpdateLists, RandomChangesDuringUpdatesKeepOrderAndState) {
    std::mt19937 rng(7);
    std::vector<Ref<Probe>> all;
    int serial = 0;
    auto make = [&](Transform* parent) {
        Probe& p = probe("p" + std::to_string(serial++), parent);
        all.push_back(p.ref<Probe>());
        return &p;
    };
    for (int i = 0; i < 40; ++i)
        make(i % 4 == 3 && all.back() ? &all.back()->transform() : nullptr);
    std::vector<int> calledAt; // creation number of each update call of the pass
    auto number = [](const Probe& p) { return std::stoi(p.name.substr(1)); };
    std::function<void(Probe&)> act = [&](Probe& self) {
        calledAt.push_back(number(self));
        EXPECT_TRUE(self.isActiveAndEnabled());
        EXPECT_FALSE(self.isDestroyed());
        for (int k = 0; k < 2; ++k) {
            Probe* other = all[rng() % all.size()].get();
            if (other && other->isDestroyed()) other = nullptr;
            switch (rng() % 6) {
            case 0:
                if (other) other->setEnabled(!other->enabled());
                break;
            case 1:
                if (other) other->gameObject().setActive(!other->gameObject().activeSelf());
                break;
            case 2:
                if (other && rng() % 4 == 0) world.scene().destroy(other->gameObject());
                break;
            case 3:
                if (all.size() < 120)
                    make(other && rng() % 2 ? &other->transform() : nullptr)->onUpdate = act;
                break;
            default:
                break;
            }
        }
    };
    for (auto& p : all)
        p->onUpdate = act;
    for (int frame = 0; frame < 300; ++frame) {
        calledAt.clear();
        step();
        for (std::size_t i = 1; i < calledAt.size(); ++i)
            ASSERT_LT(calledAt[i - 1], calledAt[i]) << "frame " << frame;
        // Now and then everything comes back on, so that the lists refill.
        if (frame % 25 == 0)
            for (auto& r : all)
                if (auto* p = r.get()) {
                    p->setEnabled(true);
                    p->gameObject().setActive(true);
                }
    }
    // After a quiet frame, exactly the components that are on get called.
    for (auto& r : all)
        if (auto* p = r.get()) p->onUpdate = [&](Probe& self) { calledAt.push_back(number(self)); };
    step();
    calledAt.clear();
    step();
    std::vector<int> on;
    for (auto& r : all)
        if (auto* p = r.get(); p && p->isActiveAndEnabled()) on.push_back(number(*p));
    EXPECT_EQ(calledAt, on);
    EXPECT_FALSE(on.empty());
}

} // namespace
