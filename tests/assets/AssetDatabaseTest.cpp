/*
 * Checks how prefabs and scenes written in JSON become objects in a World, and how their problems
 * name a file, a place and what was expected. The Probe component has fields of several kinds and
 * logs when it wakes, so the tests can see both the wiring and the order. Three databases read
 * fixture folders: good, instances for templates placed in other files, and broken for files that
 * must fail. Tests of failed builds step the world and count its objects, and check() goes over
 * files without building them.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

using namespace gw;
using gw::test::recorded;

namespace {

// Logs its label and its target's name when it wakes, with "-" for no target. The truck gives
// "truck:awake:Cargo", which can only come out if both fields were set before.
struct Probe : Component {
    float speed = 1;
    std::string label;
    Ref<GameObject> target;
    PrefabRef templ;
    EventList onDone;
    void awake() override {
        // Fields and references are all in place before anything wakes up.
        recorded().push_back(label + ":awake:" + (target ? target->name() : "-"));
    }
    // These names are the keys used in the JSON files and in the places of problems, such as
    // /components/0/speed. The member templ is "template" there, a word C++ does not allow as a
    // name.
    static void reflect(TypeBuilder<Probe>& t) {
        t.name("Probe")
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("target", &Probe::target)
            .field("template", &Probe::templ)
            .field("onDone", &Probe::onDone);
    }
};

class Assets : public gw::test::WorldFixture {
protected:
    std::shared_ptr<AssetDatabase> good =
        std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/tests/assets/fixtures/good");
    std::shared_ptr<AssetDatabase> instances = std::make_shared<AssetDatabase>(
        std::string(GROUNDWORK_SOURCE_DIR) + "/tests/assets/fixtures/instances");
    // Rooted one folder above the broken files, so their paths start with broken/ in calls and in
    // reported problems.
    std::shared_ptr<AssetDatabase> broken =
        std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/tests/assets/fixtures");
    // The log is shared between tests and has to be emptied for each. Probe must be registered
    // before a file is read, or its type name would be unknown.
    void SetUp() override {
        WorldFixture::SetUp();
        recorded().clear();
        world.types().add<Probe>();
    }
};

TEST_F(Assets, InstantiatesAPrefabWithNestedTemplatesOverridesAndReferences) {
    GameObject& truck = good->instantiate(world, "prefabs/truck.json");
    EXPECT_EQ(truck.name(), "Truck");
    Transform* cargo = truck.transform().find("Bed/Cargo");
    // The pointer is used on the next lines, so a missing object has to end the test here.
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(cargo->gameObject().tag(), "Pick");
    auto* cargoProbe = cargo->gameObject().getComponent<Probe>();
    EXPECT_FLOAT_EQ(cargoProbe->speed, 5.5f);                               // override
    EXPECT_EQ(cargoProbe->label, "crate");                                  // kept from the template
    EXPECT_EQ(cargoProbe->target.get(), &cargo->find("Lid")->gameObject()); // "#" inside the instance
    EXPECT_TRUE(cargo->find("Lid")->gameObject().activeSelf());             // override of the object itself
    auto* probe = truck.getComponent<Probe>();
    EXPECT_EQ(probe->target.get(), &cargo->gameObject());
    ASSERT_TRUE(probe->templ);
    EXPECT_EQ(probe->templ.path(), "prefabs/crate.json");
    Transform& bed = *truck.transform().find("Bed");
    EXPECT_NEAR(bed.localEulerAngles().y, 90, 1e-3);
    EXPECT_FLOAT_EQ(bed.localScale().z, 2);
    // The test adds no listener, so the one that switches the cargo off comes from the file, with
    // its target already resolved.
    probe->onDone.invoke();
    EXPECT_FALSE(cargo->gameObject().activeSelf());
    // Awake ran after every field was set, parents first.
    EXPECT_EQ(recorded().front(), "truck:awake:Cargo");
}

TEST_F(Assets, AnInstanceAddsObjectsAfterTheTemplatesChildren) {
    GameObject& yard = instances->instantiate(world, "prefabs/yard.json");
    EXPECT_EQ(yard.name(), "YardTruck");
    // The template's children first, then the instance's own, at the root and further down.
    ASSERT_EQ(yard.transform().childCount(), 2);
    EXPECT_EQ(yard.transform().getChild(0)->gameObject().name(), "Bed");
    EXPECT_EQ(yard.transform().getChild(1)->gameObject().name(), "Sign");
    Transform* bed = yard.transform().find("Bed");
    ASSERT_EQ(bed->childCount(), 2);
    EXPECT_EQ(bed->getChild(0)->gameObject().name(), "Cargo");
    EXPECT_EQ(bed->getChild(1)->gameObject().name(), "Spare");
    ASSERT_NE(bed->find("Spare/SpareCrate/Lid"), nullptr); // an added object may be an instance itself
    // "#" references read from the instance's root, both ways between template and added objects.
    Transform* sign = yard.transform().find("Sign");
    EXPECT_EQ(yard.getComponent<Probe>()->target.get(), &sign->gameObject());
    EXPECT_EQ(sign->gameObject().getComponent<Probe>()->target.get(), &bed->find("Cargo/Lid")->gameObject());
}

// Load points to the trailer and its Lid to the trailer's Hitch, both outside the placed part.
// Lamp goes the other way, from the trailer into the part's Lid.
TEST_F(Assets, OverridesNameTheFileAroundTheInstanceWithADoubleHash) {
    // A shared part placed in a vehicle is told which vehicle it belongs to.
    GameObject& trailer = instances->instantiate(world, "prefabs/trailer.json");
    Transform* load = trailer.transform().find("Load");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->gameObject().getComponent<Probe>()->target.get(), &trailer);
    EXPECT_EQ(load->find("Lid")->gameObject().getComponent<Probe>()->target.get(),
              &trailer.transform().find("Hitch")->gameObject());
    EXPECT_EQ(trailer.transform().find("Lamp")->gameObject().getComponent<Probe>()->target.get(),
              &load->find("Lid")->gameObject());
}

TEST_F(Assets, ATildeReferenceStartsAtTheOutermostFileFromAnyFileInside) {
    // The lamp is two files down (yard > pole > lamp) and names the yard's gate post; an override
    // written in the yard itself reads the same way.
    GameObject& yard = instances->instantiate(world, "prefabs/gate_yard.json");
    GameObject& post = yard.transform().find("Gate/Post")->gameObject();
    EXPECT_EQ(yard.transform().find("Pole/Top")->gameObject().getComponent<Probe>()->target.get(), &post);
    EXPECT_EQ(yard.transform().find("Spare")->gameObject().getComponent<Probe>()->target.get(),
              &yard.transform().find("Gate")->gameObject());
}

TEST_F(Assets, ATildeReferenceThatNamesNothingIsReportedWhereItIsWritten) {
    // Built inside a file without the gate, and built alone: the problem is the lamp's own line,
    // and names the outermost file it looked in.
    for (const char* outermost : {"prefabs/lost_yard.json", "prefabs/lamp.json"}) {
        try {
            instances->instantiate(world, outermost);
            FAIL() << outermost << ": no error";
        } catch (const AssetError& e) {
            // One bad reference gives one problem, however many files lie between it and the
            // outermost one.
            ASSERT_EQ(e.problems().size(), 1u) << outermost;
            const AssetProblem& p = e.problems()[0];
            EXPECT_EQ(p.file, "prefabs/lamp.json");
            EXPECT_EQ(p.place, "/components/0/target");
            // Only this text changes between the two rounds; the file and the place stay those of
            // the lamp.
            EXPECT_NE(
                p.expected.find("an object at '~/Gate/Post' below the root of " + std::string(outermost)),
                std::string::npos)
                << p.expected;
        }
        // Both rounds share one world, so the first must leave nothing for the second. The count
        // is taken after a step, which allows for objects that are removed only then.
        step();
        EXPECT_EQ(world.scene().objectCount(), 0u);
    }
}

TEST_F(Assets, CheckLeavesAPartsTildeReferencesToTheFilesThatPlaceIt) {
    // check needs a world for its component types, so Probe is registered here as well as in the
    // fixture's world.
    World scratch;
    scratch.types().add<Probe>();
    // The lamp alone cannot find the gate, but the pole places it: it is checked in the yards.
    EXPECT_TRUE(instances->check(scratch, "prefabs/lamp.json").empty());
    EXPECT_TRUE(instances->check(scratch, "prefabs/pole.json").empty());
    EXPECT_TRUE(instances->check(scratch, "prefabs/gate_yard.json").empty());
    // This yard places the pole but has no gate, and the problem is still reported in the lamp's
    // file.
    auto lost = instances->check(scratch, "prefabs/lost_yard.json");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].file, "prefabs/lamp.json");
    EXPECT_NE(lost[0].expected.find("below the root of prefabs/lost_yard.json"), std::string::npos);
    // A file nothing places is an outermost file: its own references must be found.
    auto alone = broken->check(scratch, "broken/root_reference.json");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].place, "/components/0/target");
}

TEST_F(Assets, AddedObjectsReportTheirProblemsInTheInstancesFile) {
    try {
        broken->instantiate(world, "broken/added_children.json");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        ASSERT_EQ(e.problems().size(), 2u);
        EXPECT_EQ(e.problems()[0].file, "broken/added_children.json");
        // An override is addressed by the path of the object it changes, here Lid, and the fault
        // is in the children it adds.
        EXPECT_EQ(e.problems()[0].place, "/overrides/Lid/children");
        EXPECT_NE(e.problems()[0].expected.find("an array of objects"), std::string::npos);
        EXPECT_EQ(e.problems()[1].file, "broken/added_children.json");
        // The double slash is an empty key in the pointer: this override is for the instance's
        // root, and the fault lies in the first object added there.
        EXPECT_EQ(e.problems()[1].place, "/overrides//children/0/components/0/speed");
    }
    step();
    EXPECT_EQ(world.scene().objectCount(), 0u);
}

TEST_F(Assets, TemplatesInstantiateAgainThroughTheirReference) {
    GameObject& truck = good->instantiate(world, "prefabs/truck.json");
    auto* probe = truck.getComponent<Probe>();
    // The reference can build its prefab again under any parent. The copy has the template's own
    // speed of 2, not the 5.5 that the truck's file sets on its Cargo.
    GameObject& copy = probe->templ.source->instantiate(world, &truck.transform());
    EXPECT_EQ(copy.transform().parent(), &truck.transform());
    EXPECT_EQ(copy.name(), "Crate");
    EXPECT_FLOAT_EQ(copy.getComponent<Probe>()->speed, 2.0f);
}

TEST_F(Assets, ScenesResolveReferencesAcrossRoots) {
    good->loadScene(world, "scenes/level.json");
    // A leading slash starts at the roots of the scene. Manager and Site are separate roots, so
    // the reference has to be resolved after both exist.
    GameObject* manager = world.scene().find("/Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getComponent<Probe>()->target.get(), world.scene().find("/Site/Truck/Bed"));
}

struct BrokenCase {
    const char* file;
    // A JSON pointer, or a line and column when the text does not parse and there is nothing to
    // point into.
    const char* place;
    const char* expected;
};

// Joins the databases and the Probe setup of Assets with a parameter, so each row runs as a test
// with a fresh fixture.
class BrokenAssets : public Assets, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAssets, FailWithTheFileThePlaceAndWhatWasExpected) {
    const BrokenCase& c = GetParam();
    std::string file = std::string("broken/") + c.file;
    try {
        broken->instantiate(world, file);
        FAIL() << "no error";
    } catch (const AssetError& e) {
        ASSERT_FALSE(e.problems().empty());
        // Only the first problem is compared, so a row stays valid if its file has further ones.
        const AssetProblem& p = e.problems()[0];
        EXPECT_EQ(p.file, file);
        EXPECT_EQ(p.place, c.place);
        EXPECT_NE(p.expected.find(c.expected), std::string::npos) << p.expected;
    }
    // Nothing half-built is left behind.
    step();
    EXPECT_EQ(world.scene().objectCount(), 0u);
    // An empty log shows that the build failed before any Probe woke up.
    EXPECT_TRUE(recorded().empty());
}

// A new row needs a file of that name in the broken folder. The expected text is a fragment,
// searched for inside the message. In the last row the file is built alone, so it is its own
// outermost file and "~" starts at its root.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAssets,
    ::testing::Values(BrokenCase{"missing_name.json", "/", "a \"name\""},
                      BrokenCase{"wrong_type.json", "/components/0/speed", "a number"},
                      BrokenCase{"unknown_component.json", "/components/0/type", "a known component type"},
                      BrokenCase{"unknown_field.json", "/components/0/sped", "a field of Probe"},
                      BrokenCase{"bad_reference.json", "/components/0/target", "#Nowhere"},
                      BrokenCase{"bad_template.json", "/components/0/template", "does not exist"},
                      BrokenCase{"escape.json", "/children/0/prefab", "inside assets"},
                      BrokenCase{"self.json", "/children/0/prefab", "does not contain itself"},
                      BrokenCase{"syntax.json", "line 3, column 22", "valid JSON"},
                      BrokenCase{"outer_reference.json", "/components/0/target", "only in its overrides"},
                      BrokenCase{"root_reference.json", "/components/0/target",
                                 "an object at '~/Gates' below the root of broken/root_reference.json"}));

TEST_F(Assets, EveryProblemOfAFileIsReported) {
    try {
        broken->instantiate(world, "broken/several.json");
        FAIL();
    } catch (const AssetError& e) {
        ASSERT_EQ(e.problems().size(), 3u);
        // The order is checked too. The type of component 1 comes before the fields of component
        // 0, so types are looked up before values are read, and label comes before speed although
        // Probe registers speed first.
        EXPECT_EQ(e.problems()[0].place, "/components/1/type");
        EXPECT_EQ(e.problems()[1].place, "/components/0/label");
        EXPECT_EQ(e.problems()[2].place, "/components/0/speed");
    }
}

TEST_F(Assets, CheckBuildsNothingAndListsProblems) {
    World scratch;
    scratch.types().add<Probe>();
    EXPECT_TRUE(good->check(scratch, "prefabs/truck.json").empty());
    EXPECT_TRUE(good->check(scratch, "scenes/level.json").empty());
    // The same three problems that instantiate reports for this file in the test above.
    EXPECT_EQ(broken->check(scratch, "broken/several.json").size(), 3u);
    // The step would bring out objects or awakes that were only waiting for it, so the two checks
    // below mean that nothing was built.
    scratch.step(0.016f);
    EXPECT_EQ(scratch.scene().objectCount(), 0u);
    EXPECT_TRUE(recorded().empty());
    // The list is compared whole and in order, so a file added to the good folder has to be added
    // here. The paths are relative to the assets folder.
    EXPECT_EQ(good->listFiles(),
              (std::vector<std::string>{"prefabs/crate.json", "prefabs/truck.json", "scenes/level.json"}));
}

} // namespace
