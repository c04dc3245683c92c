#pragma once
// Where the game's tests start: a headless world with every type the game's data may name (the
// engine's and the game's), the game's own assets, and the game's shared static instances and flags
// as the program starts them, put back before and after every test, so that no test sees what one
// before it left (a crane button still held, an ad's revive subscriber, the instance of an object
// of a world that is gone).
#include <memory>
#include <tuple>

#include "app/Setup.h"
#include "engine/assets/AssetDatabase.h"
#include "game/frontend/MainMenu_Manger.h"
#include "game/frontend/PlayClickSound.h"
#include "game/play/GameManager.h"
#include "game/play/StoreScriptHandler.h"
#include "game/services/AdsManagerRefined.h"
#include "game/vehicles/bulldozer/BulldozerController.h"
#include "game/vehicles/camera/CameraOrbit.h"
#include "game/vehicles/concrete/FillConcreteWithNozzle.h"
#include "game/vehicles/crane/CraneController.h"
#include "game/vehicles/crane/Crane_UI.h"
#include "game/vehicles/drill/DrillExcavatorController.h"
#include "game/vehicles/dumper/Dumper_UI.h"
#include "game/vehicles/excavator/Excavator_UI.h"
#include "game/vehicles/excavator/ShiftExcavatorControls.h"
#include "game/vehicles/forklift/PlayerTrigger.h"
#include "game/vehicles/mixer/MixerController.h"
#include "game/vehicles/mixer/Mixer_UI.h"
#include "game/world/EnableSmoke.h"
#include "game/world/GpsHandler.h"
#include "game/world/MiniMapController.h"
#include "game/world/ProgressBar.h"
#include "tests/support/WorldFixture.h"

namespace gw::test {

/// Values taken once and written back on every restore.
template <class... T> class Snapshot {
public:
    explicit Snapshot(T&... places) : places_(places...), values_(places...) {}
    void restore() { places_ = values_; }

private:
    std::tuple<T&...> places_;
    std::tuple<T...> values_;
};

/// The game's shared statics back as the program started them. The first call (before the first
/// test's body) takes their values; a static the game adds belongs in this list.
inline void resetSharedStatics() {
    static Snapshot initial(
        AdsManagerRefined::Instance, MainMenu_Manger::instance, PlayClickSound::instance,
        EnableSmoke::instance, ProgressBar::instance, GpsHandler::instance, MiniMapController::instance,
        StoreScriptHandler::totalEarnedCoins, GameManager::Instance, MixerController::instance,
        Mixer_UI::instance, Mixer_UI::pressing, PlayerTrigger::Instance, Dumper_UI::instance,
        Dumper_UI::pressing, FillConcreteWithNozzle::instance, CraneController::instance,
        CraneController::shifterMinLimit, CraneController::shifterMaxLimit, Crane_UI::pressing,
        Crane_UI::isRotateleft, Crane_UI::isRotateRight, Crane_UI::isShifterForward,
        Crane_UI::isShifterBackward, Crane_UI::isRopeUp, Crane_UI::isRopeDown, Crane_UI::isArmUp,
        Crane_UI::isArmDown, Crane_UI::isDrillUp, Crane_UI::isDrillDown, Crane_UI::buttonTag, Crane_UI::obj,
        CameraOrbit::instance, BulldozerController::instance, ShiftExcavatorControls::instance,
        Excavator_UI::baseSliderVal, Excavator_UI::boomSliderVal, Excavator_UI::armSliderVal,
        Excavator_UI::bucketSliderVal, Excavator_UI::pressing, DrillExcavatorController::instance);
    initial.restore();
    // Events hold their subscribers behind a lock: they are emptied, as the program starts them.
    AdsManagerRefined::onRevive.clear();
    AdsManagerRefined::onDaimondsdouble.clear();
}

class GameFixture : public WorldFixture {
protected:
    /// The game's own assets (levels, vehicles, panels, animations), as the game reads them.
    std::shared_ptr<AssetDatabase> assets = std::make_shared<AssetDatabase>(GROUNDWORK_SOURCE_DIR "/assets");

    void SetUp() override {
        WorldFixture::SetUp();
        resetSharedStatics();
        registerAllTypes(world.types());
    }
    void TearDown() override { resetSharedStatics(); }

    /// The assets become the world's: what loads a prefab by its path (the game manager's vehicles
    /// and panels, the level briefing's icons, animations) finds them there. Left out, a scene built
    /// in code stays as the test built it.
    void useAssets() { world.setService(assets); }
};

} // namespace gw::test
