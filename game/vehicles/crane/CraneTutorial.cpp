/*
 * Teaches the hold buttons one by one and keeps the level's countdown waiting meanwhile. start()
 * hides all six buttons, reveals `right` and opens the panel; after that the steps come from
 * outside, as DisableButton on a learnt button and EnableButton on the next. SetValue ends it by
 * storing the key that done() reads, which turns the other steps into no-ops from then on.
 */
#include "game/vehicles/crane/CraneTutorial.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/play/LevelContext.h"
#include "game/play/TimerScript.h"
#include "game/vehicles/crane/Crane_UI.h"

namespace gw {

namespace {
void showHint(GameObject& button, bool on) {
    if (Transform* hint = button.transform().getChild(0)) hint->gameObject().setActive(on);
}
// Both parts are switched because HoldButtonKey passes key presses straight to enabled components:
// a Button that is merely not interactable would leave Crane_UI hearing them.
void lock(GameObject& button, bool locked) {
    if (auto* b = button.getComponent<Button>()) b->setInteractable(!locked);
    if (auto* hold = button.getComponent<Crane_UI>()) hold->setEnabled(!locked);
}
} // namespace

bool CraneTutorial::done() const {
    auto* prefs = world().service<PrefsStore>();
    return prefs && prefs->hasKey("CraneTutorial");
}

void CraneTutorial::holdClock(bool held) {
    LevelContext* context = LevelContext::current();
    TimerScript* timer = context ? context->levelTimer() : nullptr;
    if (!timer) return;
    timer->startTimer = !held;
    // The clock shows the whole of the level's time while it waits.
    if (held && timer->timerText) timer->timerText->setText(TimerScript::formatClock(timer->time));
}

void CraneTutorial::start() {
    if (done()) return;
    // The lesson is not the player's time: the countdown the panel started waits for its end.
    holdClock(true);
    for (auto* b : {&right, &left, &forward, &backward, &down, &up})
        if (GameObject* o = b->get()) o->setActive(false);
    EnableButton(right.get());
    if (Transform* panel = transform().getChild(0)) panel->gameObject().setActive(true);
}

void CraneTutorial::EnableButton(GameObject* obj) {
    if (done() || !obj) return;
    obj->setActive(true);
    showHint(*obj, true);
    // A press still held on the previous button must not carry over to the new one; the direction
    // flags are left as they are.
    Crane_UI::pressing = false;
}

void CraneTutorial::DisableButton(GameObject* obj) {
    if (done() || !obj) return;
    showHint(*obj, false);
    lock(*obj, true);
}

void CraneTutorial::SetValue() {
    // Read before the key is written, since done() turns true right after; otherwise the clock
    // held in start() would never be released. On a repeat call the clock is left alone.
    const bool lessonRan = !done();
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt("CraneTutorial", 1);
    for (auto* b : {&right, &left, &forward, &backward, &down, &up})
        if (GameObject* o = b->get()) lock(*o, false);
    if (lessonRan) holdClock(false);
}

void CraneTutorial::reflect(TypeBuilder<CraneTutorial>& t) {
    t.name("CraneTutorial");
    t.field("right", &CraneTutorial::right);
    t.field("left", &CraneTutorial::left);
    t.field("forward", &CraneTutorial::forward);
    t.field("backward", &CraneTutorial::backward);
    t.field("down", &CraneTutorial::down);
    t.field("up", &CraneTutorial::up);
    t.op("EnableButton", &CraneTutorial::EnableButton);
    t.op("DisableButton", &CraneTutorial::DisableButton);
    t.op("SetValue", &CraneTutorial::SetValue);
}

} // namespace gw
