/*
 * Rates a finish in stars and keeps a level's best stars and most time left in the preferences.
 * record() rates the finish, gets the stored best through read(), merges the two and writes back
 * only values that changed. An empty key, given for an unknown mode or a negative index, means
 * nothing is read or stored.
 */
#include "game/play/LevelResults.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/prefs/PrefsStore.h"
#include "game/play/LevelCatalogue.h"

namespace gw {

namespace {
std::string key(int mode, int index, const char* what) {
    const LevelCatalogue::Mode* info = LevelCatalogue::modeInfo(mode);
    if (!info || index < 0) return {};
    return info->resultStem + std::to_string(index + 1) + what;
}
} // namespace

int LevelResults::starsFor(float timeLeft, int levelTime) {
    if (levelTime <= 0) return 1;
    // The bounds are inclusive: 30 s left of 120 is a share of 0.25 and earns two stars.
    const float share = timeLeft / static_cast<float>(levelTime);
    if (share >= 0.5f) return 3;
    if (share >= 0.25f) return 2;
    return 1;
}

std::string LevelResults::starsKey(int mode, int index) {
    return key(mode, index, "Stars");
}

std::string LevelResults::bestTimeKey(int mode, int index) {
    return key(mode, index, "BestTimeLeft");
}

LevelResults::Best LevelResults::read(const PrefsStore& prefs, int mode, int index) {
    const std::string stars = starsKey(mode, index);
    if (stars.empty()) return {};
    Best best;
    best.stars = std::clamp(prefs.getInt(stars), 0, kMaxStars);
    // A stored time counts only beside stored stars; without them the level reads as never
    // finished.
    best.timeLeft = best.finished() ? std::max(0, prefs.getInt(bestTimeKey(mode, index))) : 0;
    return best;
}

LevelResults::Finish LevelResults::record(PrefsStore& prefs, int mode, int index, float timeLeft,
                                          int levelTime) {
    Finish f;
    f.stars = starsFor(timeLeft, levelTime);
    f.timeLeft = std::max(0, roundToInt(timeLeft));
    const Best before = read(prefs, mode, index);
    f.best = before;
    const std::string stars = starsKey(mode, index);
    if (stars.empty()) return f;
    f.newBest = !before.finished() || f.timeLeft > before.timeLeft;
    // Stars and time are merged separately, so the stored pair may come from two different
    // finishes.
    f.best.stars = std::max(before.stars, f.stars);
    f.best.timeLeft = f.newBest ? f.timeLeft : before.timeLeft;
    if (f.best.stars != before.stars) prefs.setInt(stars, f.best.stars);
    if (f.newBest) prefs.setInt(bestTimeKey(mode, index), f.best.timeLeft);
    return f;
}

} // namespace gw
