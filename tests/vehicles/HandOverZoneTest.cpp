// The excavator's hand-over zones: the chain, the current zone, the unloading of the last zone.
#include "game/vehicles/excavator/ShiftExcavatorControls.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "tests/vehicles/RigFixture.h"

namespace gw::test {
namespace {

class HandOverZoneTest : public RigFixture {
protected:
    GameObject* tool = nullptr;
    GameObject* load = nullptr;
    GameObject* pile = nullptr;
    GameObject* particle = nullptr;
    std::vector<std::string> fired;

    void SetUp() override {
        RigFixture::SetUp();
        PhysicsWorld::of(world).setGravity({0, 0, 0});
        // The bucket's tool: a trigger on a kinematic body, parked far from every zone.
        tool = &make("bucketTool");
        tool->setTag("ExcavatorTrigger");
        tool->transform().setPosition({0, 0, -100});
        tool->addComponent<Rigidbody>().isKinematic = true;
        auto& box = tool->addComponent<BoxCollider>();
        box.setIsTrigger(true);
        box.setSize(Vec3(0.5f));
        tool->setActive(true);
        load = &make("load");
        pile = &make("pile");
        particle = &make("particle");
        load->transform().setLocalScale(Vec3(1.0f));
    }

    ShiftExcavatorControls& zone(const std::string& name, Vec3 at) {
        GameObject& o = make(name);
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.setIsTrigger(true);
        box.setSize(Vec3(2.0f));
        auto& z = o.addComponent<ShiftExcavatorControls>();
        z.pickableObject = load->ref();
        z.dropObject = pile->ref();
        z.objectParticle = particle->ref();
        z.onComplete.addListener([this, name] {
            // What the panel's slider switch would read when the callbacks run.
            ShiftExcavatorControls* now = ShiftExcavatorControls::instance.get();
            fired.push_back(name + "->" + (now ? now->gameObject().name() : std::string("none")));
        });
        return z;
    }
    void reach(Vec3 at) {
        tool->transform().setPosition(at);
        step(3); // physics runs at 50 steps a second: make sure one has run
    }
};

TEST_F(HandOverZoneTest, TheChainHandsOverAndTheCallbacksSeeTheNextZone) {
    auto& first = zone("first", {0, 0, 0});
    auto& second = zone("second", {10, 0, 0});
    first.nextTrigger = second.gameObject().ref();
    first.gameObject().setActive(true);
    step();
    EXPECT_EQ(ShiftExcavatorControls::instance.get(), &first);
    // Something untagged in the zone is not the tool.
    GameObject& stranger = make("stranger");
    stranger.addComponent<Rigidbody>().isKinematic = true;
    stranger.addComponent<BoxCollider>().setIsTrigger(true);
    stranger.setActive(true);
    step(3);
    EXPECT_TRUE(fired.empty());

    reach({0, 0, 0});
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], "first->second");
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_EQ(ShiftExcavatorControls::instance.get(), &second);
}

TEST_F(HandOverZoneTest, APickZoneWithANextZoneShowsTheLoadThenHandsOver) {
    auto& pick = zone("pick", {0, 0, 0});
    auto& next = zone("next", {10, 0, 0});
    pick.pickNow = true;
    pick.nextTrigger = next.gameObject().ref();
    pick.gameObject().setActive(true);
    reach({0, 0, 0});
    EXPECT_TRUE(load->activeSelf());
    EXPECT_FALSE(pick.gameObject().activeSelf());
    EXPECT_TRUE(next.gameObject().activeSelf());
    EXPECT_EQ(fired, std::vector<std::string>{"pick->next"});
    EXPECT_FALSE(pile->activeSelf()); // no unloading on the way
}

TEST_F(HandOverZoneTest, TheLastZoneFiresAtOnceAndUnloadsOverTwoSeconds) {
    load->setActive(true);
    auto& last = zone("last", {0, 0, 0});
    last.gameObject().setActive(true);
    reach({0, 0, 0});
    // The callbacks ran at once, long before the unloading is over.
    EXPECT_EQ(fired, std::vector<std::string>{"last->last"});
    EXPECT_TRUE(pile->activeSelf());
    EXPECT_TRUE(particle->activeSelf());
    EXPECT_LT(last.elapsedTime, 0.2f);
    EXPECT_TRUE(last.gameObject().activeSelf()); // the last zone stays

    run(1.0);
    // Each frame takes r/10 of what is left, a fresh interpolation from the current scale: after a
    // second the load is not at half its size but at the product of those steps.
    // Its first step ran inside the physics step that saw the entry, so it counted a physics step.
    float expected = 1.0f;
    for (float e = 0.02f; e < last.elapsedTime - 1e-4f; e += kFrame)
        expected *= 1.0f - (e / 2.0f) / 10.0f;
    float afterOneSecond = load->transform().localScale().x;
    EXPECT_NEAR(afterOneSecond, expected, 1e-3f);
    EXPECT_LT(afterOneSecond, 0.3f);
    EXPECT_GT(afterOneSecond, 0.1f);
    float pileNow = pile->transform().localScale().x;
    EXPECT_NEAR(pileNow, last.elapsedTime / 2.0f, 0.02f);

    run(1.5);
    EXPECT_FLOAT_EQ(load->transform().localScale().x, 0.0f);
    EXPECT_FALSE(particle->activeSelf());
    // The pile stops just under full size.
    float finalPile = pile->transform().localScale().x;
    EXPECT_LT(finalPile, 1.0f);
    EXPECT_GT(finalPile, 0.98f);
    EXPECT_GE(last.elapsedTime, 2.0f);
}

TEST_F(HandOverZoneTest, ADropZoneWithoutANextZoneStartsNoUnloading) {
    auto& drop = zone("drop", {0, 0, 0});
    drop.isDropNow = true;
    drop.gameObject().setActive(true);
    reach({0, 0, 0});
    EXPECT_EQ(fired, std::vector<std::string>{"drop->drop"});
    run(0.5);
    EXPECT_FALSE(pile->activeSelf());
    EXPECT_FLOAT_EQ(drop.elapsedTime, 0.0f);
}

// A chain that ends on a drop zone (stones tipped out there) unloads from the event that hands over
// to it; a hidden zone starts nothing.
TEST_F(HandOverZoneTest, TheUnloadingStartedByAnEventRunsItsFullCourseOnAShownZone) {
    auto& hidden = zone("hidden", {0, 0, 50});
    hidden.gameObject().setActive(false);
    hidden.StartScaleObject();
    EXPECT_FALSE(pile->activeSelf());
    auto& drop = zone("drop", {0, 0, 0});
    drop.isDropNow = true;
    drop.gameObject().setActive(true);
    step();
    const OpInfo* op = world.types().find("ShiftExcavatorControls")->op("ScaleObject");
    ASSERT_NE(op, nullptr) << "level events start it by name";
    op->call(static_cast<void*>(&drop), Value());
    EXPECT_TRUE(pile->activeSelf());
    EXPECT_TRUE(particle->activeSelf());
    run(2.1);
    EXPECT_FLOAT_EQ(load->transform().localScale().x, 0.0f);
    EXPECT_FALSE(particle->activeSelf());
    EXPECT_GT(pile->transform().localScale().x, 0.9f);
}

TEST_F(HandOverZoneTest, TheReskinDoesNothingWithoutALevelThatAsksForIt) {
    GameObject& loadLook = make("loadLook", load);
    auto& renderer = loadLook.addComponent<MeshRenderer>();
    auto& last = zone("last", {0, 0, 0});
    last.gameObject().setActive(true);
    last.ChangeAssetsColor();
    EXPECT_FALSE(renderer.material);
}

} // namespace
} // namespace gw::test
