// The drilling excavator as it ships: its drill sensor rides the boom, stays clear of a pile with the
// drill up and breaks it up with the drill down; its panel shows the drill keys and answers them; and
// a drilled pile counts without a bulldozer in the scene.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/Input.h"
#include "engine/input/KeyMap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/bulldozer/BulldozerController.h"
#include "game/vehicles/bulldozer/RemoveMudPiles.h"
#include "game/vehicles/crane/Crane_UI.h"
#include "game/vehicles/crane/HoldButtonKey.h"
#include "game/vehicles/drill/DrillExcavatorController.h"
#include "tests/support/GameFixture.h"

namespace gw {
namespace {

// Each test either loads a shipped prefab or builds bare objects, drives them through frames or
// direct calls, and reads the result from public state. Pile counts arrive in the level that
// bareLevel hangs on the static GameManager::Instance, so it has to run before a pile is drilled.
// The panel test needs no level: it reads the static flags of Crane_UI that its buttons set and
// clear.
class DrillExcavatorTest : public test::GameFixture {
protected:
    // Both stay null until bareLevel runs, so a test that skips it must not touch them.
    GameManager* gm = nullptr;
    Level_Handler* level = nullptr;

    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        return world.scene().createObject(name, parent ? &parent->transform() : nullptr);
    }
    // A bare gameplay controller with a level whose goal is `goal` pieces; no bulldozer anywhere.
    void bareLevel(int goal) {
        GameObject& gmObj = make("GameManager");
        // Made inactive before the component is added, so the manager does not run its own scene
        // start-up; that is why Instance is set by hand.
        gmObj.setActive(false);
        gm = &gmObj.addComponent<GameManager>();
        GameManager::Instance = gm->ref<GameManager>();
        level = &make("level").addComponent<Level_Handler>();
        // Callers pass 2 and 3 but clear a single pile, so the count stays below the goal
        // throughout.
        level->RequredMudToClear = goal;
        gm->currentLevelModel = level->ref<Level_Handler>();
    }
    // Walks depth first and tests the root too; matches are appended, so the caller supplies an
    // empty vector.
    static void findTagged(Transform& t, const char* tag, std::vector<GameObject*>& out) {
        if (t.gameObject().compareTag(tag)) out.push_back(&t.gameObject());
        for (Transform* child : t.children())
            findTagged(*child, tag, out);
    }
    // Returns null for no match and also for two or more, so a non-null result proves that exactly
    // one object carries the tag.
    static GameObject* drillSensor(GameObject& root) {
        std::vector<GameObject*> found;
        findTagged(root.transform(), "Drill", found);
        return found.size() == 1 ? found.front() : nullptr;
    }
    static std::string lower(std::string s) {
        // The cast to unsigned char matters because tolower is undefined for negative char values.
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
};

TEST_F(DrillExcavatorTest, TheDrillClearsAPileOnlyWhenLowered) {
    bareLevel(2);
    GameObject& vehicle = assets->instantiate(world, "prefabs/vehicles/drillExcavator.json");
    // A kinematic body is not moved by gravity or contacts, so the tip position taken below stays
    // a fair reference for the whole test.
    vehicle.getComponent<Rigidbody>()->setKinematic(true);
    auto* drill = vehicle.getComponent<DrillExcavatorController>();
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(drill->excavatorBoom);
    GameObject* sensor = drillSensor(vehicle);
    ASSERT_NE(sensor, nullptr) << "one collider carries the drill's tag";
    EXPECT_TRUE(sensor->transform().isChildOf(drill->excavatorBoom->transform())) << "it rides the boom";
    step();
    EXPECT_NEAR(drill->boomValue, 0.0f, 1e-3f) << "starts raised";

    // A pile straight under the drill, the way a player drives up to one.
    Vec3 tip = sensor->transform().position();
    // The tip is copied while the boom is raised and serves twice: for placing the pile and as the
    // height that the lowered drill is compared with.
    GameObject& pile = assets->instantiate(world, "prefabs/props/rock_pile.json");
    // Only x and z follow the sensor; at height 0 the pile differs from it in height alone, so the
    // boom decides whether they meet.
    pile.transform().setPosition({tip.x, 0.0f, tip.z});
    run(0.5);
    EXPECT_TRUE(pile.activeSelf()) << "the raised drill passes over the pile";
    EXPECT_EQ(level->mudCleared, 0);

    GameObject* down = &make("DrillDown");
    // The tag is set before the press because it tells the button which motion it drives.
    down->setTag("DrillDown");
    // No pointer-up follows, so the press lasts for all 3 seconds of the run.
    down->addComponent<Crane_UI>().onPointerDown({});
    run(3.0);
    // The boom value falls as the drill goes down: from about 0 to under -26 in 3 seconds.
    EXPECT_LT(drill->boomValue, -26.0f);
    EXPECT_LT(sensor->transform().position().y, tip.y - 1.0f) << "lowering brings the drill down";
    EXPECT_FALSE(pile.activeSelf()) << "the lowered drill breaks the pile up";
    EXPECT_EQ(level->mudCleared, 1) << "counted once, with no bulldozer to show mud on";
}

TEST_F(DrillExcavatorTest, APileDrilledWithoutABulldozerInTheSceneCountsOnce) {
    bareLevel(3);
    // Guards the premise: with a bulldozer left over from elsewhere, the test would not cover the
    // case it is named for.
    ASSERT_FALSE(BulldozerController::instance);
    GameObject& pileObj = make("pile");
    auto& pile = pileObj.addComponent<RemoveMudPiles>();
    GameObject& tool = make("drill");
    tool.setTag("Drill");
    auto& bit = tool.addComponent<BoxCollider>();
    // The handler is called directly, so the result depends on no physics step or overlap, only on
    // the collider's tagged object.
    pile.onTriggerEnter(bit);
    EXPECT_EQ(level->mudCleared, 1);
    EXPECT_FALSE(pileObj.activeSelf());
    // The pile is inactive by now, but a direct call still reaches the handler, so the handler
    // itself has to refuse the second count.
    pile.onTriggerEnter(bit);
    EXPECT_EQ(level->mudCleared, 1) << "a cleared pile is never counted again";
}

TEST_F(DrillExcavatorTest, ThePanelShowsTheDrillKeysAndAHeldKeyWorksItsButton) {
    GameObject& panel = assets->instantiate(world, "prefabs/play/panels/drillExcavator.json");
    EXPECT_EQ(panel.name(), "drillExcavatorUIPanel") << "named as the other kinds' panels";
    EXPECT_FALSE(panel.activeSelf()) << "waits hidden for the engine start";
    panel.setActive(true);
    const KeyMap map = KeyMap::defaults();
    struct Case {
        const char* button;
        // Points at a static flag of Crane_UI, which lets one loop body check both buttons.
        bool* flag;
        const char* caption;
    };
    for (const Case& c : {Case{"DrillUp", &Crane_UI::isDrillUp, "RAISE"},
                          Case{"DrillDown", &Crane_UI::isDrillDown, "LOWER"}}) {
        SCOPED_TRACE(c.button);
        Transform* t = panel.transform().find(std::string("DrillGroup/") + c.button);
        ASSERT_NE(t, nullptr);
        GameObject& b = t->gameObject();
        EXPECT_EQ(b.tag(), c.button) << "the tag is what the hold button does";
        ASSERT_NE(b.getComponent<Crane_UI>(), nullptr);
        auto* keys = b.getComponent<HoldButtonKey>();
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->action, c.button);
        EXPECT_EQ(t->find("Icon")->gameObject().getComponent<Text>()->text(), c.caption);
        const ActionBinding* binding = map.action(c.button);
        ASSERT_NE(binding, nullptr);
        ASSERT_FALSE(binding->keys.empty());
        // Ties the button's name to its first default key, which is the key the second loop
        // presses.
        world.input().setButtonKeys(c.button, {binding->keys.front()});
    }
    step();
    // The label is compared exactly, including the two spaces between its parts.
    EXPECT_EQ(panel.transform().find("DrillGroup/DrillUp/Keys")->gameObject().getComponent<Text>()->text(),
              "R  RB");
    EXPECT_EQ(panel.transform().find("DrillGroup/DrillDown/Keys")->gameObject().getComponent<Text>()->text(),
              "F  LB");

    // The captions are empty here because this loop never reads them.
    for (const Case& c :
         {Case{"DrillUp", &Crane_UI::isDrillUp, ""}, Case{"DrillDown", &Crane_UI::isDrillDown, ""}}) {
        SCOPED_TRACE(c.button);
        // The key name is lowered before it goes to setKey, so a default written as "R" is pressed
        // as "r".
        std::string key = lower(map.action(c.button)->keys.front());
        world.input().setKey(key, true);
        step();
        EXPECT_TRUE(*c.flag);
        EXPECT_TRUE(Crane_UI::pressing);
        // Both buttons share the pressing flag, so the release and its frame must finish before
        // the next case, or that case would start with a push already going on.
        world.input().setKey(key, false);
        step();
        EXPECT_FALSE(*c.flag);
        EXPECT_FALSE(Crane_UI::pressing);
    }
}

} // namespace
} // namespace gw
