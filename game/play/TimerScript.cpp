/*
 * Runs the level clock in two stages that share `time` and `stopTime`. `start` loads the record's
 * limit, then `update` subtracts scaled frame time and refreshes the label, warning and tick.
 * `lateUpdate` sees the clock reach its end, sets `stopTime`, which closes the first stage, and
 * freezes game time. From then on it drains the spinner in unscaled time, and an empty spinner
 * ends the level as failed.
 */
#include "game/play/TimerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "game/play/GameManager.h"
#include "game/play/Levels.h"

namespace gw {

namespace {
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
}

// Rounding comes before the split, so 59.6 becomes 60 and reads "01:00", never "00:60". Negative
// time reads "00:00".
std::string TimerScript::formatClock(float secondsLeft, std::string* minutesOut, std::string* secondsOut) {
    int whole = roundToInt(secondsLeft);
    if (whole < 0) whole = 0;
    char m[16], s[16];
    std::snprintf(m, sizeof m, "%02d", whole / 60);
    std::snprintf(s, sizeof s, "%02d", whole % 60);
    if (minutesOut) *minutesOut = m;
    if (secondsOut) *secondsOut = s;
    return std::string(m) + ":" + s;
}

void TimerScript::AssignLevelTime() {
    GameManager* gm = GameManager::Instance.get();
    // In other modes, or without a record, `time` keeps the value it already has.
    if (!gm || (gm->currentMode != 0 && gm->currentMode != 1)) return;
    if (const Levels* record = gm->currentRecord()) time = static_cast<float>(record->levelTime);
}

float TimerScript::earnedTimeLeft() const {
    return std::max(0.0f, time - secondsGranted);
}

// With a 300 s level, 60 s granted and 20 s left, this gives 340.
float TimerScript::timeTaken(int levelTime) const {
    return std::max(0.0f, static_cast<float>(levelTime) + secondsGranted - time);
}

void TimerScript::start() {
    AssignLevelTime();
}

void TimerScript::setTick(bool on) {
    if (tickSound) tickSound->setActive(on);
}

void TimerScript::update() {
    if (startTimer && !stopTime) {
        if (stopTimeOnPanel) {
            setTick(false);
        } else {
            // A `time` that differs from the last value written here was set from outside, so the
            // exact count restarts from it. Without this test the next line would overwrite a
            // granted minute.
            if (time != written_) exact_ = time;
            exact_ -= Component::time().deltaTime();
            time = written_ = static_cast<float>(exact_);
            std::string shown = formatClock(time, &minutes, &seconds);
            if (timerText) timerText->setText(shown);
            GameManager* gm = GameManager::Instance.get();
            if (time < 30.0f) {
                if (timerText) timerText->color = kRed;
                // Between 30 and 25 s the warning shows; below 25 the tick takes over from it.
                if (gm && gm->timeWarning) gm->timeWarning->setActive(time >= 25.0f);
            }
            if (time < 25.0f) setTick(true);
        }
    }
    // Repeated outside the countdown branch so that the tick also falls silent when the timer is
    // not running or has already stopped.
    if (stopTimeOnPanel) setTick(false);
}

void TimerScript::lateUpdate() {
    GameManager* gm = GameManager::Instance.get();
    // Setting `stopTime` inside makes this block run once per time-up; clearing it again with time
    // on the clock lets `update` resume counting.
    if (time <= 0.05f && !stopTime) {
        stopSpinner = false;
        stopTime = true;
        if (gm) {
            if (gm->watchADPanel) gm->watchADPanel->setActive(true);
            if (gm->backgroundSound) gm->backgroundSound->setMute(true);
        }
        setTick(false);
        if (gm && gm->playerVehicle && VehicleRegistry::of(world()).hasActivePlayerVehicle())
            gm->playerVehicle->SetHighEngineSounds(false);
        // With the scale at zero, scaled frame time stands still, so the spinner below must use
        // the unscaled delta.
        world().time().setTimeScale(0.0f);
    }
    if (!stopTime || stopTimeOnPanel) return;
    UiImage* spinner = gm ? gm->spinnerImage.get() : nullptr;
    if (!stopSpinner && gm) {
        float dt = Component::time().unscaledDeltaTime();
        // A full spinner lasts 5 s at 0.2 per second. `stopSpinner` holds both it and the number
        // where they are.
        if (spinner) spinner->setFillAmount(spinner->fillAmount() - 0.2f * dt);
        gm->countdown -= dt;
        if (gm->countdownText) gm->countdownText->setText(std::to_string(roundToInt(gm->countdown)));
    }
    // A non-null spinner implies a non-null `gm`. The time scale is restored before the status is
    // shown, and deactivating this object comes last.
    if (spinner && spinner->fillAmount() <= 0.0f) {
        world().time().setTimeScale(1.0f);
        gm->ShowLevelStatus(false);
        if (gm->watchADPanel) gm->watchADPanel->setActive(false);
        gameObject().setActive(false);
    }
}

void TimerScript::reflect(TypeBuilder<TimerScript>& t) {
    t.name("TimerScript");
    t.field("timerText", &TimerScript::timerText);
    t.field("time", &TimerScript::time);
    t.field("startTimer", &TimerScript::startTimer);
    t.field("stopSpinner", &TimerScript::stopSpinner);
    t.field("stopTime", &TimerScript::stopTime);
    t.field("stopTimeOnPanel", &TimerScript::stopTimeOnPanel);
    t.field("secondsGranted", &TimerScript::secondsGranted);
    t.field("minutes", &TimerScript::minutes);
    t.field("seconds", &TimerScript::seconds);
    t.field("tickSound", &TimerScript::tickSound);
    t.op("AssignLevelTime", &TimerScript::AssignLevelTime);
}

} // namespace gw
