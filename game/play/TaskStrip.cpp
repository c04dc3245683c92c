/*
 * Shows the current task on one line while a level is played, with an optional step beside it.
 * update decides whether the strip is visible and, at intervals, takes a line from the vehicle
 * kind or else the first sentence of the level's objective. fittedLine then shortens it, by
 * measured width when the UI system and the text are there and by character count otherwise; both
 * ways share the same search for a cut.
 */
#include "game/play/TaskStrip.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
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
    t.field("lineWidth", &TaskStrip::lineWidth);
    t.field("stepWidth", &TaskStrip::stepWidth);
    t.field("maxCharacters", &TaskStrip::maxCharacters);
}

std::string TaskStrip::fitted(const std::string& text, float room,
                              const std::function<float(const std::string&)>& measure) {
    if (measure(text) <= room) return text;
    const std::string ellipsis = "\u2026";
    // The longest cut that fits: at the last space that leaves room, else inside the one long word.
    // Cuts fall on character starts only: a UTF-8 continuation byte belongs to the character before.
    std::size_t atSpace = std::string::npos, inWord = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The search stops at the first cut that is too wide, so it relies on the measure growing
        // with the text.
        if (i == text.size() || measure(text.substr(0, i) + ellipsis) > room) break;
        if (text[i] == ' ') atSpace = i;
        inWord = i;
    }
    // With room for 10 characters "Load the crate" becomes "Load the…", and with room for 5
    // "Excavator" becomes "Exca…". If not even one character fits beside it, the ellipsis stands
    // alone.
    std::string out = text.substr(0, atSpace != std::string::npos ? atSpace : inWord);
    while (!out.empty() && (out.back() == ' ' || out.back() == ',' || out.back() == ';' || out.back() == ':'))
        out.pop_back();
    return out + ellipsis;
}

std::string TaskStrip::fitted(const std::string& text, int max) {
    // A limit below 2 turns cutting off, since 1 would leave room for nothing but the ellipsis.
    if (max < 2) return text;
    // Counts characters, not bytes: continuation bytes are passed over, so the ellipsis counts as
    // one.
    return fitted(text, float(max), [](const std::string& s) {
        return float(std::count_if(s.begin(), s.end(),
                                   [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    });
}

std::string TaskStrip::fittedLine(const TaskLine& line) const {
    const bool besideStep = !line.step.empty();
    if (UiSystem* ui = UiSystem::of(world()); ui && nowText) {
        const std::shared_ptr<const Font> font = ui->fonts().font(nowText->font);
        const float size = float(nowText->fontSize);
        return fitted(line.now, besideStep ? lineWidth - stepWidth : lineWidth,
                      [&](const std::string& s) { return TextLayout::width(s, *font, size); });
    }
    // maxCharacters is the limit beside a step; a line alone gets more in proportion to its width.
    // With lineWidth 600, stepWidth 120 and maxCharacters 40 the factor is 1.25 and the limit 50.
    // The floor of 1 keeps the divisor positive when stepWidth reaches lineWidth.
    const float alone = lineWidth / std::max(1.0f, lineWidth - stepWidth);
    return fitted(line.now, besideStep ? maxCharacters : int(float(maxCharacters) * alone));
}

std::string TaskStrip::firstSentence(const std::string& objective) {
    for (std::size_t i = 0; i < objective.size(); ++i) {
        // A dot inside a number does not end the sentence: "Drive 2.5 km. Stop." gives "Drive 2.5
        // km".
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
        // Zero makes the text refresh at once when the strip comes back, instead of showing the
        // old line until the interval is over.
        nextRefresh_ = 0.0;
        return;
    }
    // The line changes with the work, a few times a second at most: the kinds may count their work.
    const double now = world().time().realtimeSinceStartup();
    if (now < nextRefresh_) return;
    nextRefresh_ = now + kRefreshSeconds;
    TaskLine line;
    if (const VehicleKind* kind = gm->currentKind(); kind && kind->taskLine) line = kind->taskLine(*gm);
    // The objective replaces an empty line only; a step the kind gave is kept.
    if (line.now.empty())
        if (const Levels* record = gm->currentRecord()) line.now = firstSentence(record->levelObjective);
    if (nowText) nowText->setText(fittedLine(line));
    if (stepText) {
        stepText->setText(line.step);
        // Equal means out of step: active with nothing to show, or hidden with a step to show.
        if (stepText->gameObject().activeSelf() == line.step.empty())
            stepText->gameObject().setActive(!line.step.empty());
    }
}

} // namespace gw
