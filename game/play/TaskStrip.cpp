#include "game/play/TaskStrip.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/frontend/PreferenceSwitch.h"
#include "game/play/GameManager.h"
#include "game/play/Levels.h"
#include "game/vehicles/VehicleKind.h"

namespace gw {

namespace {
bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}
} // namespace

void TaskStrip::reflect(TypeBuilder<TaskStrip>& t) {
    t.name("TaskStrip");
    t.field("strip", &TaskStrip::strip);
    t.field("nowText", &TaskStrip::nowText);
    t.field("stepText", &TaskStrip::stepText);
}

std::string TaskStrip::firstSentence(const std::string& objective) {
    for (std::size_t i = 0; i < objective.size(); ++i) {
        if (objective[i] == '.' && (i + 1 == objective.size() || objective[i + 1] == ' '))
            return objective.substr(0, i);
    }
    return objective;
}

void TaskStrip::update() {
    GameManager* gm = GameManager::Instance.get();
    // The strip speaks while the level is played: the countdown is up and no panel is over the play.
    const bool playing = gm && shown(gm->timeShowPanel) && !gm->isGamePaused && !gm->levelCompleting() &&
                         !shown(gm->watchADPanel) && !shown(gm->infoPanel) && !shown(gm->levelFailPanel);
    const bool on = playing && PreferenceSwitch::isOn(world(), kKey, true);
    if (strip && strip->activeSelf() != on) strip->setActive(on);
    if (!on) return;
    TaskLine line;
    if (const VehicleKind* kind = gm->currentKind(); kind && kind->taskLine) line = kind->taskLine(*gm);
    if (line.now.empty())
        if (const Levels* record = gm->currentRecord()) line.now = firstSentence(record->levelObjective);
    if (nowText) nowText->setText(line.now);
    if (stepText) {
        stepText->setText(line.step);
        if (stepText->gameObject().activeSelf() == line.step.empty())
            stepText->gameObject().setActive(!line.step.empty());
    }
}

} // namespace gw
