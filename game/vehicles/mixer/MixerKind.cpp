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

std::string formOf(int done, int forms) {
    return "Form " + std::to_string(std::min(done + 1, forms)) + " of " + std::to_string(forms);
}

// A chute level counts its forms where the level counts its pieces of work; a bucket level's forms
// are its pits, filled one after another.
TaskLine mixerTask(const GameManager& gm) {
    if (const Level_Handler* level = gm.currentLevelModel.get(); level && level->RequredMudToClear >= 2)
        return {"Swing the chute over a form and fill it",
                formOf(level->mudCleared, level->RequredMudToClear)};
    if (!gm.spawnedLevel) return {};
    const auto pits = gm.spawnedLevel->getComponentsInChildren<FillConcreteWithNozzle>(true);
    if (pits.size() < 2) return {};
    const int full =
        static_cast<int>(std::count_if(pits.begin(), pits.end(), [](auto* p) { return p->full(); }));
    return {"Swing the bucket over the form and press POUR", formOf(full, static_cast<int>(pits.size()))};
}

// The forms to fill or press: the level's counted goal, or its pits for the bucket.
int mixerSteps(const GameManager& gm) {
    const Level_Handler* level = gm.currentLevelModel.get();
    int pits =
        gm.spawnedLevel
            ? static_cast<int>(gm.spawnedLevel->getComponentsInChildren<FillConcreteWithNozzle>(true).size())
            : 0;
    return std::max(pits, level ? level->RequredMudToClear : 0);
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
    kind.taskSteps = mixerSteps;
    return kind;
}

} // namespace gw
