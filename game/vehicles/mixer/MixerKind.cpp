#include "game/vehicles/mixer/MixerKind.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/concrete/FillConcreteWithNozzle.h"
#include "game/vehicles/concrete/NozzleForm.h"
#include "game/vehicles/concrete/PlaceConcreteMixer.h"
#include "game/vehicles/concrete/PressConcrete.h"
#include "game/vehicles/mixer/MixerController.h"
#include "game/vehicles/mixer/MixerMobileDrag.h"
#include "game/vehicles/mixer/MixerSkill.h"
#include "game/vehicles/mixer/Mixer_UI.h"

namespace gw {

namespace {
// The concrete pieces are registered here once, for the mixer's pits and the roller's patches alike.
void registerMixerTypes(TypeRegistry& registry) {
    registry.add<MixerController>();
    registry.add<Mixer_UI>();
    registry.add<MixerMobileDrag>();
    registry.add<PlaceConcreteMixer>();
    registry.add<PressConcrete>();
    registry.add<FillConcreteWithNozzle>();
    registry.add<NozzleForm>();
}

constexpr KindControl kMixerControls[] = {{"CHUTE", "MixerChute", ""}, {"POUR", "", "MixerPour"}};

// The forms are counted where the level counts its pieces of work.
TaskLine mixerTask(const GameManager& gm) {
    const Level_Handler* level = gm.currentLevelModel.get();
    if (!level || level->RequredMudToClear < 2) return {};
    const int form = std::min(level->mudCleared + 1, level->RequredMudToClear);
    return {"Swing the chute over a form and fill it",
            "Form " + std::to_string(form) + " of " + std::to_string(level->RequredMudToClear)};
}
} // namespace

VehicleKind mixerKind() {
    VehicleKind kind;
    kind.type = PlayerType::mixer;
    kind.dataName = "mixer";
    kind.vehicleSlot = &GameManager::mixer;
    kind.panelSlot = &GameManager::mixerUIPanel;
    kind.registerTypes = registerMixerTypes;
    kind.makeSkill = makeMixerSkill;
    kind.title = "CONCRETE MIXER";
    kind.controls = kMixerControls;
    kind.taskLine = mixerTask;
    return kind;
}

} // namespace gw
