#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/KindRows.h"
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
TaskLine mixerTask(const LevelContext& context) {
    if (const Level_Handler* level = context.levelModel(); level && level->RequredMudToClear >= 2)
        return {"Swing the chute over a form and fill it",
                formOf(level->mudCleared, level->RequredMudToClear)};
    GameObject* root = context.levelRoot();
    if (!root) return {};
    const auto pits = root->getComponentsInChildren<FillConcreteWithNozzle>(true);
    if (pits.size() < 2) return {};
    const int full =
        static_cast<int>(std::count_if(pits.begin(), pits.end(), [](auto* p) { return p->full(); }));
    return {"Swing the bucket over the form and press POUR", formOf(full, static_cast<int>(pits.size()))};
}
// The forms to fill or press: the level's counted goal, or its pits for the bucket.
int mixerSteps(const LevelContext& context) {
    const Level_Handler* level = context.levelModel();
    const GameObject* root = context.levelRoot();
    int pits =
        root ? static_cast<int>(root->getComponentsInChildren<FillConcreteWithNozzle>(true).size()) : 0;
    return std::max(pits, level ? level->RequredMudToClear : 0);
}

// Leaving a pour zone takes the concrete on show away, in a chute level.
void mixerLeftZone(LevelContext&) {
    if (MixerController* mixer = MixerController::instance.get()) {
        if (mixer->asphaltConcrete) mixer->asphaltConcrete->setActive(false);
        if (mixer->cementConcrete) mixer->cementConcrete->setActive(false);
    }
}
} // namespace

VehicleKind mixerKind() {
    return {
        .type = PlayerType::mixer,
        .dataName = "mixer",
        .title = "CONCRETE MIXER",
        .vehicleField = "mixer",
        .ownPanel = true,
        .panelField = "mixerUIPanel",
        .registerTypes = registerMixerTypes,
        .controls = kMixerControls,
        .taskLine = mixerTask,
        .taskSteps = mixerSteps,
        .makeSkill = makeMixerSkill,
        // A city chute level counts its forms; a bucket level and off-road count none.
        .countsClearingGoal = [](int mode,
                                 const Level_Handler& level) { return mode == 0 && !level.needBucket; },
        .playerLeftZone = mixerLeftZone,
    };
}

} // namespace gw
