#pragma once
// The level's countdown: counts the level time down while the level runs, shows it as mm:ss, warns
// in the last 30 seconds, and at time-up freezes the game and drives the second-chance spinner.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Text;

class TimerScript : public Component {
public:
    Ref<Text> timerText;
    float time = 1200.0f;
    bool startTimer = false;
    bool stopSpinner = false;
    bool stopTime = false;
    bool stopTimeOnPanel = false;
    // The seconds rewarded videos have added to `time` this level. The clock counts them down like
    // any other, but a finish is judged on what the player earned without them.
    float secondsGranted = 0.0f;
    std::string minutes, seconds;
    Ref<GameObject> tickSound;

    void AssignLevelTime();
    /// The time left as it would stand without the granted seconds (never below zero): what stars
    /// and the best time are measured by.
    float earnedTimeLeft() const;
    /// The seconds the level has run on the clock: its time, plus what was granted, minus what is left.
    float timeTaken(int levelTime) const;
    /// "mm:ss" of `secondsLeft` rounded to the nearest whole second (minutes at least two digits).
    static std::string formatClock(float secondsLeft, std::string* minutesOut = nullptr,
                                   std::string* secondsOut = nullptr);

    void start() override;
    void update() override;
    void lateUpdate() override;

    static void reflect(TypeBuilder<TimerScript>& t);

private:
    void setTick(bool on);
    // The countdown runs in double beside `time`: a float that loses a little to every frame's
    // subtraction, by how much depending on where it started, would read one level finished on the
    // same frame as 59 or 60 s taken by its time limit. Whatever sets `time` (the level's time, a
    // rewarded minute) is taken up on the next frame.
    double exact_ = 0.0;
    float written_ = 0.0f;
};

} // namespace gw
