#include "game/play/TaskStrip.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "game/play/Levels.h"
#include "game/play/PreferenceSwitch.h"
#include "game/play/VehicleKind.h"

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
    t.field("maxCharacters", &TaskStrip::maxCharacters);
}

std::string TaskStrip::fitted(const std::string& text, int max) {
    // Characters, not bytes: a UTF-8 continuation byte belongs to the character before it.
    int count = 0;
    std::size_t cut = std::string::npos, lastSpace = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count == max - 1 && cut == std::string::npos) cut = i; // room for the "…"
        if (text[i] == ' ' && cut == std::string::npos) lastSpace = i;
        ++count;
    }
    if (count <= max || max < 2) return text;
    const std::size_t end = lastSpace != std::string::npos ? lastSpace : cut;
    std::string out = text.substr(0, end);
    while (!out.empty() && (out.back() == ' ' || out.back() == ',' || out.back() == ';' || out.back() == ':'))
        out.pop_back();
    return out + "\u2026";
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
    if (!on) {
        nextRefresh_ = 0.0;
        return;
    }
    // The line changes with the work, a few times a second at most: the kinds may count their work.
    const double now = world().time().realtimeSinceStartup();
    if (now < nextRefresh_) return;
    nextRefresh_ = now + kRefreshSeconds;
    TaskLine line;
    if (const VehicleKind* kind = gm->currentKind(); kind && kind->taskLine) line = kind->taskLine(*gm);
    if (line.now.empty())
        if (const Levels* record = gm->currentRecord()) line.now = firstSentence(record->levelObjective);
    if (nowText) nowText->setText(fitted(line.now, maxCharacters));
    if (stepText) {
        stepText->setText(line.step);
        if (stepText->gameObject().activeSelf() == line.step.empty())
            stepText->gameObject().setActive(!line.step.empty());
    }
}

} // namespace gw
