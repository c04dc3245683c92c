#pragma once
#include <unistd.h>
// A gameplay scene built in code: catalogues whose level templates are built by functions, the
// waiting vehicles, every panel GameManager drives, the timer, and the services it asks.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/PrefabRef.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/CityLevelsData.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/play/OffRoadLevelsData.h"
#include "game/play/TimerScript.h"
#include "game/play/VehicleKinds.h"
#include "tests/support/GameFixture.h"

namespace gw::test {

/// A level template made by a function, built inside one construction like a prefab instance.
class CodePrefab : public PrefabSource {
public:
    using Build = std::function<void(GameObject& root)>;
    // The function is kept for as long as the template and runs again for each instance, so
    // whatever it captures must live that long.
    explicit CodePrefab(Build build) : build_(std::move(build)) {}
    const std::string& path() const override { return path_; }
    // build_ runs while the construction is still open, so the components it adds have their
    // fields and children filled in before the construction ends. The root stays owned by the
    // scene.
    GameObject& instantiate(World& world, Transform* parent) const override {
        world.scene().beginConstruction();
        GameObject& root = world.scene().createConstructed("Level", parent);
        build_(root);
        world.scene().endConstruction();
        return root;
    }

private:
    Build build_;
    // Shared by all templates made this way, so the path can't be used to tell two of them apart.
    std::string path_ = "code:level";
};

// What a test may vary about the levels. One spec serves every record of both catalogues, so the
// level index changes keys and numbers but not the level's content.
struct LevelSpec {
    int levelTime = 180;
    // In seconds: tests add it to the time they run before they look for the end-of-level panels.
    float finishDelay = 0.5f;
    PlayerType type = PlayerType::truck;
    // Runs last, when the Level_Handler and its spawn point are already in place. May be left
    // empty.
    CodePrefab::Build extra; // more set-up on the level root
};

// The services are shared with the world, while gm, timer and canvas are plain pointers to things
// the scene owns. They are null before build() and dangle once the scene's objects are destroyed,
// until the next build() sets them again.
class PlayFixture : public GameFixture {
protected:
    // Exists from the start so that a test can store values before build(), as GameManager applies
    // them when the scene starts.
    std::shared_ptr<PrefsStore> prefs = std::make_shared<PrefsStore>();
    std::shared_ptr<AppServices> app;
    std::filesystem::path scenesDir;
    std::shared_ptr<SceneManager> scenes;
    GameManager* gm = nullptr;
    TimerScript* timer = nullptr;
    GameObject* canvas = nullptr;
    // Indexes count from 0, so with 60 records 59 is the last valid one and build(0, 60) asks for
    // a level past the end.
    int cityCount = 60;
    int offRoadCount = 30;
    LevelSpec level;
    // When false the truck has no body, collider or VehicleController, and the start-up runs as
    // for a vehicle that can't be driven.
    bool drivableTruck = false;
    // In megabytes. The default lies above both limits that the memory test probes, 1200 and 2048.
    int systemMemory = 4096;
    /// More components on the controller's object, added before the scene's construction ends.
    std::function<void(GameObject& managerObject)> onManager;

    // The services go into the world before any scene is built, so components find them from their
    // first frame.
    void SetUp() override {
        GameFixture::SetUp();
        world.setService(prefs);
        app = std::make_shared<AppServices>(world);
        world.setService(app);
        // The process id and the fixture's address keep tests that run at the same time from
        // sharing, or deleting, each other's directory.
        scenesDir =
            std::filesystem::temp_directory_path() / ("gw_play_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(scenesDir / "scenes");
        // Empty scenes are enough: they only give the SceneManager something to load when the game
        // switches scene. Their order sets the index, so c.json is scene 2.
        for (const char* n : {"a", "b", "c", "d"})
            std::ofstream(scenesDir / "scenes" / (std::string(n) + ".json")) << R"({"roots": []})";
        scenes = std::make_shared<SceneManager>(
            world, std::make_shared<AssetDatabase>(scenesDir),
            std::vector<std::string>{"scenes/a.json", "scenes/b.json", "scenes/c.json", "scenes/d.json"});
        world.setService(scenes);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form doesn't throw, so a directory that can't be removed won't keep the
        // base class from tearing down.
        std::filesystem::remove_all(scenesDir, ec);
        GameFixture::TearDown();
    }

    // For use while build() has its construction open. The active flag is set before that
    // construction ends, so an object meant to be hidden is hidden from the first frame.
    GameObject& object(const std::string& name, Transform* parent = nullptr, bool active = true) {
        GameObject& o = world.scene().createConstructed(name, parent);
        o.setActive(active);
        return o;
    }
    // Starts hidden, so a panel that is shown later was switched on by the code under test. Needs
    // canvas, which build() must therefore create before the first panel.
    Ref<GameObject> panel(const std::string& name) { return object(name, &canvas->transform(), false).ref(); }
    // Works for any component, UiImage as well as Text. Unlike panel(), it leaves the object
    // active.
    template <class C> Ref<C> withText(const std::string& name, Transform* parent) {
        GameObject& o = object(name, parent);
        return o.addComponent<C>().template ref<C>();
    }

    PrefabRef levelTemplate() {
        // The lambda captures this copy, not the fixture's member, so the template keeps the
        // values it was recorded with however late it is instantiated.
        LevelSpec spec = level;
        return PrefabRef{std::make_shared<CodePrefab>([spec](GameObject& root) {
            auto& handler = root.addComponent<Level_Handler>();
            GameObject& spawn = root.scene().createConstructed("spawnPoint", &root.transform());
            // An uneven position away from the origin, so a vehicle that was never moved to the
            // spawn point can't pass for one that was.
            spawn.transform().setLocalPosition({5, 0, 7});
            handler.spawnPoint = spawn.ref();
            if (spec.extra) spec.extra(root);
        })};
    }
    Levels record() {
        Levels r;
        r.levelName = "test";
        r.levelObjective = "Drive the truck to the site.";
        r.levelTemplate = levelTemplate();
        r.levelTime = level.levelTime;
        r.levelFinishDelay = level.finishDelay;
        r.playerType = level.type;
        return r;
    }

    /// Builds the scene with the given stored choices, then runs its first frame.
    void build(int mode = 0, int index = 0) {
        // Mode 1 has an index key of its own; every other mode, even one without a catalogue such
        // as 2, stores the index under the city key.
        prefs->setInt("SelectedMode", mode);
        prefs->setInt(mode == 1 ? "SelectedOffRoadLevel" : "SelectedLevel", index);
        // Must come before the first frame, because the memory limits have already taken effect
        // when build() returns.
        app->overrideSystemMemory(systemMemory);
        auto& scene = world.scene();
        // Held open until all references are wired, so no component starts with half its fields
        // empty.
        scene.beginConstruction();
        GameObject& catalogues = object("catalogues");
        auto& city = catalogues.addComponent<CityLevelsData>();
        auto& off = catalogues.addComponent<OffRoadLevelsData>();
        for (int i = 0; i < cityCount; ++i)
            city.cityLevels.push_back(record());
        for (int i = 0; i < offRoadCount; ++i)
            off.offRoadLevels.push_back(record());

        canvas = &object("Canvas");
        GameObject& vehicles = object("vehicles");
        // The vehicles start inactive; GameManager is expected to switch on the one that the
        // level's playerType asks for.
        GameObject& truck = object("truck", &vehicles.transform(), false);
        // The finish zone reacts to this tag: a collider on an untagged object leaves it alone.
        truck.setTag("Player");
        if (drivableTruck) {
            truck.addComponent<Rigidbody>().mass = 1000.0f;
            truck.addComponent<BoxCollider>().setSize({2, 1, 4});
            auto& v = truck.addComponent<VehicleController>();
            v.engineStartDelay = 0.5f;
            // Four wheels at the corners of a 2 by 3 rectangle, within the 2 by 4 footprint of the
            // box. The pair at z 1.5 has the first flag set, the pair at z -1.5 the second.
            v.wheels = {{{-1, 0, 1.5f}, 0.4f, true, false, {}},
                        {{1, 0, 1.5f}, 0.4f, true, false, {}},
                        {{-1, 0, -1.5f}, 0.4f, false, true, {}},
                        {{1, 0, -1.5f}, 0.4f, false, true, {}}};
        }
        GameObject& bulldozer = object("bulldozer", &vehicles.transform(), false);
        GameObject& crane = object("crane", &vehicles.transform(), false);
        GameObject& drill = object("drillExcavator", &vehicles.transform(), false);

        // The memory test reaches the camera as first child of the first child, so pivot and
        // camera must keep these places.
        GameObject& rig = object("mainCameraObj");
        GameObject& pivot = object("pivot", &rig.transform());
        GameObject& cam = object("camera", &pivot.transform());
        cam.addComponent<Camera>().farClipPlane = 1000.0f;

        GameObject& timerObj = object("timerScript");
        timer = &timerObj.addComponent<TimerScript>();
        GameObject& gmObj = object("GameManager");
        gm = &gmObj.addComponent<GameManager>();
        gm->cityLevelsData = city.ref<CityLevelsData>();
        gm->offroadLevelsData = off.ref<OffRoadLevelsData>();
        gm->truck = truck.ref();
        gm->bulldozer = bulldozer.ref();
        gm->crane = crane.ref();
        // The slot lives in GameManager, so this has to wait until gm is set.
        drillVehicle() = drill.ref();
        gm->mainCameraObj = rig.ref();
        gm->timerScript = timer->ref<TimerScript>();
        // Each row pairs a GameManager field with the name of the hidden object it receives. A new
        // plain panel needs only a new row; the drill panel can't have one, as its slot is found
        // through the vehicle registry.
        for (auto [field, name] :
             std::initializer_list<std::pair<Ref<GameObject> GameManager::*, const char*>>{
                 {&GameManager::objectivePanel, "objectivePanel"},
                 {&GameManager::engineStartPanel, "engineStartPanel"},
                 {&GameManager::timeShowPanel, "timeShowPanel"},
                 {&GameManager::raceUIPanel, "raceUIPanel"},
                 {&GameManager::craneUIPanel, "craneUIPanel"},
                 {&GameManager::bulldozerUIPanel, "bulldozerUIPanel"},
                 {&GameManager::levelPausePanel, "levelPausePanel"},
                 {&GameManager::winPanel, "winPanel"},
                 {&GameManager::levelCompletePanel, "levelCompletePanel"},
                 {&GameManager::offroadInfoPanel, "offroadInfoPanel"},
                 {&GameManager::levelFailPanel, "levelFailPanel"},
                 {&GameManager::loadingPanel, "loadingPanel"},
                 {&GameManager::watchADPanel, "watchADPanel"},
                 {&GameManager::infoPanel, "infoPanel"},
                 {&GameManager::tutorialHand, "tutorialHand"},
                 {&GameManager::timeWarning, "timeWarning"},
                 {&GameManager::trafficVehicles, "trafficVehicles"}})
            gm->*field = panel(name);
        drillPanel() = panel("drillExcavatorUIPanel");
        Transform* c = &canvas->transform();
        gm->primaryObjText = withText<Text>("primaryObjText", c);
        gm->lvlNumber = withText<Text>("lvlNumber", c);
        gm->rewardText = withText<Text>("rewardText", c);
        gm->rewardText->setText("500");
        gm->timeText = withText<Text>("timeText", c);
        gm->countdownText = withText<Text>("countdownText", c);
        gm->internetText = withText<Text>("internetText", c);
        // withText() leaves objects active, so this one is hidden by hand.
        gm->internetText->gameObject().setActive(false);
        gm->controllerImage = withText<UiImage>("controllerImage", c);
        for (int i = 0; i < 3; ++i)
            gm->controlsImages.push_back(withText<UiImage>("controls" + std::to_string(i), c));
        gm->spinnerImage = withText<UiImage>("spinnerImage", c);
        // In the order of the controls modes: mode 1 shows tilt.png, and the image at the same
        // index in controlsImages gets the selected box.
        gm->controllerSprites = {"buttons.png", "tilt.png", "wheel.png"};
        gm->selectedBox = "selected.png";
        gm->unselectedBox = "unselected.png";
        timer->timerText = withText<Text>("timerText", c);
        timer->tickSound = panel("tickSound");
        // Runs after all of GameManager's fields are filled, so the hook may use gm and panel(),
        // and its components start together with GameManager.
        if (onManager) onManager(gmObj);
        scene.endConstruction();
        // Tests check results right after build(), which relies on this frame having run the
        // start-up work.
        step();
    }

    // Looks at the object's own flag, not its parents'. An empty reference counts as not shown.
    bool shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
    /// The drilling excavator: its value comes from the registry, its slots are GameManager's own.
    static const VehicleKind& drillKind() { return *VehicleKinds::find("drillExcavator"); }
    // Returns the slot itself, so that build() can assign to it. Valid only once gm is set.
    Ref<GameObject>& drillVehicle() { return gm->vehicleSlot(drillKind()); }
    Ref<GameObject>& drillPanel() { return gm->panelSlot(drillKind()); }
    /// Runs scaled-time seconds at 60 frames a second (real time moves with it at scale 1).
    void runScaled(double s) { run(s); }
};

} // namespace gw::test
