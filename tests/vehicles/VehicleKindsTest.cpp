// The kind registry: every row can be found both ways and builds from its own data, level records
// name their kind, and GameManager fills an empty slot from the row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/CityLevelsData.h"
#include "game/play/GameManager.h"
#include "game/play/VehicleKinds.h"
#include "game/play/VehicleSkill.h"
#include "game/world/UVScrolling.h"
#include "tests/support/GameFixture.h"

namespace gw {
namespace {

// Checks the table of vehicle kinds from three sides: the rows themselves, the objects their data
// builds, and two users of the table, GameManager's slots and the level records. Tests over the
// whole table build one kind at a time into a fresh skeleton, panel before vehicle, inspect it and
// destroy it before the next. The slot tests call the filling method directly on an inactive
// GameManager. The record tests write a small catalogue to a temporary folder and load it through
// a separate asset database, expecting either the kind or an error that points at the field.
class VehicleKindsTest : public test::GameFixture {
protected:
    /// The objects of a gameplay scene that vehicles and panels are wired to; returns the panel parent.
    GameObject& gameplaySkeleton() {
        Scene& scene = world.scene();
        // Names and nesting matter here: the tests look up /GameManager and /mainCameraObj by path
        // when they clear the scene.
        GameObject& camera = scene.createObject("mainCameraObj");
        GameObject& rig = scene.createObject("rig", &camera.transform());
        scene.createObject("MainCamera", &rig.transform()).addComponent<ChaseCamera>();
        GameObject& gm = scene.createObject("GameManager");
        GameObject& canvas = scene.createObject("Canvas", &gm.transform());
        return scene.createObject("vehiclePanels", &canvas.transform());
    }
};

TEST_F(VehicleKindsTest, EveryRowIsFoundByItsTypeAndNameAndBuildsFromItsData) {
    ASSERT_FALSE(VehicleKinds::all().empty());
    std::set<std::string_view> names;
    std::set<PlayerType> types;
    for (const VehicleKind& kind : VehicleKinds::all()) {
        SCOPED_TRACE(std::string(kind.dataName));
        EXPECT_TRUE(names.insert(kind.dataName).second) << "data name used twice";
        EXPECT_TRUE(types.insert(kind.type).second) << "PlayerType used twice";
        // Addresses are compared, so both lookups must return the table's own row and not an equal
        // copy.
        EXPECT_EQ(VehicleKinds::find(kind.type), &kind);
        EXPECT_EQ(VehicleKinds::find(kind.dataName), &kind);
        // This holds one way only: the drilling excavator has a panel of its own but no field for
        // it.
        EXPECT_TRUE(kind.panelField.empty() || kind.ownPanel) << "a panel's field needs the panel";
        ASSERT_FALSE(kind.vehiclePrefab().empty());
        // What a kind's data may refer to in a gameplay scene: the chase camera and the panel parent.
        // The panel is built first, then the vehicle, as GameManager does.
        EXPECT_EQ(!kind.ownPanel, kind.panelPrefab().empty()) << "a panel needs both its slot and prefab";
        GameObject& panels = gameplaySkeleton();
        if (kind.ownPanel) assets->instantiate(world, kind.panelPrefab(), &panels.transform());
        GameObject& vehicle = assets->instantiate(world, kind.vehiclePrefab());
        EXPECT_EQ(vehicle.tag(), "Player") << "the vehicle the level's zones look for";
        world.scene().destroy(vehicle);
        // The panel hangs under this object and goes with it. The next pass makes roots with the
        // same names, so leftovers would make these paths ambiguous.
        world.scene().destroy(*world.scene().find("/GameManager"));
        world.scene().destroy(*world.scene().find("/mainCameraObj"));
        world.step(1.0f / 60.0f);
        ASSERT_FALSE(kind.iconPrefab().empty()) << "the menu shows every kind on its level buttons";
        world.scene().destroy(assets->instantiate(world, kind.iconPrefab()));
        ASSERT_NE(kind.makeSkill, nullptr) << "the bot must be able to play every kind";
        EXPECT_NE(kind.makeSkill(), nullptr);
    }
    EXPECT_EQ(VehicleKinds::find("hovercraft"), nullptr);
}

// Every surface drawn with the track texture scrolls, and holds still while its own machine stands.
TEST_F(VehicleKindsTest, EveryTrackOfATrackedMachineScrollsWithItsMachine) {
    int tracked = 0;
    for (const VehicleKind& kind : VehicleKinds::all()) {
        SCOPED_TRACE(std::string(kind.dataName));
        GameObject& panels = gameplaySkeleton();
        if (kind.ownPanel) assets->instantiate(world, kind.panelPrefab(), &panels.transform());
        GameObject& vehicle = assets->instantiate(world, kind.vehiclePrefab());
        auto* controller = vehicle.getComponent<VehicleController>();
        int tracks = 0;
        // Walks the whole vehicle with a stack, root included, since a track may sit at any depth.
        std::vector<Transform*> open = {&vehicle.transform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            open.insert(open.end(), t->children().begin(), t->children().end());
            auto* material = t->gameObject().getComponent<Material>();
            if (!material || material->texture != TextureKind::Tracks) continue;
            ++tracks;
            auto* scroll = t->gameObject().getComponent<UVScrolling>();
            ASSERT_NE(scroll, nullptr) << t->gameObject().path();
            // Despite its name, the field holds the controller of whichever machine the track is
            // on. A track tied to another machine would scroll at the wrong time.
            EXPECT_EQ(scroll->excavator.get(), controller) << t->gameObject().path();
        }
        // Adds 1 for a machine with tracks, however many surfaces it has: two tracks still count
        // as one machine.
        tracked += tracks > 0;
        world.scene().destroy(vehicle);
        world.scene().destroy(*world.scene().find("/GameManager"));
        world.scene().destroy(*world.scene().find("/mainCameraObj"));
        world.step(1.0f / 60.0f);
    }
    // The loop accepts a kind without tracks, so this floor catches the case where the texture is
    // no longer found on the machines that have them.
    EXPECT_GE(tracked, 3) << "the excavator, the drilling excavator and the bulldozer run on tracks";
}

TEST_F(VehicleKindsTest, AnEmptySlotIsBuiltFromTheRegistryAndAWiredOneIsKept) {
    useAssets();
    GameObject& parent = world.scene().createObject("vehicles");
    GameObject& holder = world.scene().createObject("GameManager");
    holder.setActive(false); // no start-up: only the slot filling is under test
    auto& gm = holder.addComponent<GameManager>();
    gm.vehicleParent = parent.ref();
    gm.prepareVehicleKind(PlayerType::truck);
    ASSERT_TRUE(gm.truck);
    EXPECT_FALSE(gm.truck->activeSelf()) << "waits for the level's handler to place it";
    EXPECT_EQ(gm.truck->transform().parent(), &parent.transform());
    EXPECT_NE(gm.truck->getComponent<VehicleController>(), nullptr);

    // The same pointer afterwards rules out a replacement; the child count rules out a second
    // vehicle built and left under the parent.
    GameObject* built = gm.truck.get();
    gm.prepareVehicleKind(PlayerType::truck);
    EXPECT_EQ(gm.truck.get(), built) << "a filled slot is never built twice";
    EXPECT_EQ(parent.transform().childCount(), 1);
}

// The drilling excavator came after the first nine kinds: it keeps the values before it as they were
// and brings its own vehicle and its own drill panel, the panel first.
TEST_F(VehicleKindsTest, TheDrillingExcavatorIsATenthKindWithItsOwnVehicleAndPanel) {
    // A value put in ahead of this one would move it off 8 and push the tenth kind's off 9.
    EXPECT_EQ(static_cast<int>(PlayerType::pathPainter), 8);
    const VehicleKind* kind = VehicleKinds::find("drillExcavator");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(static_cast<int>(kind->type), 9) << "the registry's first value after the design's";
    EXPECT_EQ(kind->vehicleField, "") << "no GameManager field: the scene data never names it";
    EXPECT_EQ(kind->panelField, "");
    EXPECT_TRUE(kind->ownPanel);

    useAssets();
    GameObject& panels = gameplaySkeleton();
    GameObject& parent = world.scene().createObject("vehicles");
    // The panel parent hangs under this object, so the manager component goes on the skeleton's
    // own GameManager rather than on a second root of that name.
    GameObject& holder = *world.scene().find("/GameManager");
    holder.setActive(false); // no start-up: only the slot filling is under test
    auto& gm = holder.addComponent<GameManager>();
    gm.vehicleParent = parent.ref();
    gm.vehiclePanels = panels.ref();
    gm.prepareVehicleKind(kind->type);
    // With no named field, the row itself is the key to the slot; vehicleFor and panelFor must
    // reach the same objects from the type.
    const Ref<GameObject>& drill = gm.vehicleSlot(*kind);
    const Ref<GameObject>& drillPanel = gm.panelSlot(*kind);
    ASSERT_TRUE(drill);
    ASSERT_TRUE(drillPanel);
    EXPECT_EQ(drillPanel->transform().parent(), &panels.transform());
    // activeSelf reads the panel's own flag. Its ancestor is inactive already, so the state in the
    // hierarchy would say nothing.
    EXPECT_FALSE(drillPanel->activeSelf()) << "hidden until the engine starts";
    EXPECT_NE(drill->getComponent<VehicleController>(), nullptr) << "it is driven";
    EXPECT_EQ(gm.vehicleFor(kind->type), drill.get());
    EXPECT_EQ(gm.panelFor(kind->type), drillPanel.get());
    EXPECT_FALSE(gm.excavator) << "the digging excavator is not built for it";
    EXPECT_FALSE(gm.bulldozerUIPanel);
}

// A catalogue on disk with one record, so the error is read the way a level designer meets it.
struct Case {
    // Goes into the record as it stands, so a name brings its own quotes and a bare 1 is a number.
    const char* playerType; // JSON text
    bool ok;
    PlayerType read = PlayerType::truck;
};

class PlayerTypeData : public VehicleKindsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PlayerTypeData, RecordsNameTheirKind) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side apart; the cases of one process use
    // the same folder in turn.
    fs::path dir = fs::temp_directory_path() / ("gw_kinds_" + std::to_string(::getpid()));
    fs::create_directories(dir / "levels");
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before the database reads it.
    std::ofstream(dir / "levels" / "one.json")
        << R"({"name": "c", "components": [{"type": "CityLevelsData", "cityLevels": [)"
        << R"({"levelObjective": "x", "levelTime": 60, "playerType": )" << GetParam().playerType << "}]}]}";
    // Hides the fixture's own assets, so the path is looked up in the temporary folder.
    auto assets = std::make_shared<AssetDatabase>(dir.string());
    try {
        GameObject& root = assets->instantiate(world, "levels/one.json");
        // Reached only if nothing was thrown, so a record that should be refused fails here.
        ASSERT_TRUE(GetParam().ok) << "accepted " << GetParam().playerType;
        EXPECT_EQ(root.getComponent<CityLevelsData>()->cityLevels.at(0).playerType, GetParam().read);
    } catch (const AssetError& e) {
        EXPECT_FALSE(GetParam().ok) << e.what();
        ASSERT_FALSE(e.problems().empty());
        const AssetProblem& p = e.problems().front();
        EXPECT_EQ(p.file, "levels/one.json");
        // Leads through the first component and its first record down to the one wrong field.
        EXPECT_EQ(p.place, "/components/0/cityLevels/0/playerType");
        EXPECT_NE(p.expected.find("truck"), std::string::npos) << "lists the kinds there are: " << p.expected;
    }
    fs::remove_all(dir);
}

// Names must match exactly: a capital letter or a part of a name is refused. Numbers are refused
// too, even 9, which is the drilling excavator's value.
INSTANTIATE_TEST_SUITE_P(Kinds, PlayerTypeData,
                         ::testing::Values(Case{R"("truck")", true}, Case{R"("hovercraft")", false},
                                           Case{"1", false}, Case{R"("")", false}, Case{R"("Truck")", false},
                                           Case{R"("drillExcavator")", true,
                                                static_cast<PlayerType>(kFirstRegisteredPlayerType)},
                                           Case{"9", false}, Case{R"("drill")", false}));

} // namespace
} // namespace gw
