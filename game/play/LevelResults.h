#pragma once
// A finished level's best result, kept in the preferences beside the unlock counters: its stars
// (one to three, by the share of the level's time left at the finish, the rule the end banner
// shows) and the most time ever left on it. The keys are the mode's result stem, the level's
// number and "Stars" or "BestTimeLeft" ("CityLevel5Stars", "OffRoadLevel12BestTimeLeft"); the
// design's keys keep their meaning.
#include <string>

namespace gw {

class PrefsStore;

class LevelResults {
public:
    /// A level's best so far; no stars for a level never finished.
    struct Best {
        int stars = 0;
        int timeLeft = 0; // whole seconds, as the countdown showed them at the finish
        bool finished() const { return stars > 0; }
    };
    /// One finish as it is recorded.
    struct Finish {
        int stars = 1;
        int timeLeft = 0;
        Best best;            // after this finish
        bool newBest = false; // the first finish, or more time left than ever before
    };

    static constexpr int kMaxStars = 3;

    /// Three stars with at least half the level's time left, two with at least a quarter, else one.
    /// The time left is the earned one: a rewarded minute is not counted (the caller takes it off).
    /// A level without a time of its own earns one.
    static int starsFor(float timeLeft, int levelTime);

    /// The keys of level `index` (0-based) of `mode`; empty for a mode that has none.
    static std::string starsKey(int mode, int index);
    static std::string bestTimeKey(int mode, int index);

    /// The stored best; values out of range (a hand-edited file) read as the nearest sensible one.
    static Best read(const PrefsStore& prefs, int mode, int index);
    /// Records a finish with `timeLeft` seconds on the countdown; the stored best only improves.
    static Finish record(PrefsStore& prefs, int mode, int index, float timeLeft, int levelTime);
};

} // namespace gw
