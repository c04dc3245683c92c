#pragma once
// How the ads stand-in behaves: whether the network fills requests, whether the device is online,
// how long a load takes, and how a shown rewarded video ends.
#include <string>

namespace gw {

/// Whether the network has ads: fills every request, fills none, or is switched off altogether
/// (a run without any ads: every load fails at once and nothing is ever drawn).
enum class AdFill { Fill, NoFill, Off };
/// How the person in front of a rewarded video behaves: watches it to the end, or closes it early.
enum class RewardedOutcome { WatchToEnd, CloseEarly };

struct AdsSettings {
    AdFill fill = AdFill::Fill;
    bool online = true;
    RewardedOutcome rewardedOutcome = RewardedOutcome::WatchToEnd;
    /// Seconds of the game's real-time clock a load (and the SDK start) takes before the worker
    /// thread completes it. Headless runs step that clock by fixed frames, so a load always lands
    /// in the same frame.
    double latencySeconds = 0.1;
    /// The frame that hands due work to the worker waits until the worker has done it (headless:
    /// the same run gives the same trace). Callbacks still come from the worker thread.
    bool waitForWorker = true;
    /// Real seconds (the unscaled game clock) a rewarded video runs before the reward is earned.
    double rewardedSeconds = 5.0;
    /// Real seconds after which a closed-early viewer closes the video (before the reward).
    double closeEarlyAfterSeconds = 1.5;
    /// Real seconds an interstitial stays up before it closes itself (a person may close it sooner).
    double interstitialSeconds = 5.0;
    /// Real seconds the end card of a watched rewarded video stays before the ad closes itself.
    double rewardedEndCardSeconds = 1.0;
    /// Interstitials are paced as the real networks pace them: after one has been shown, no other
    /// for this many real seconds, and none in the first `interstitialSceneGraceSeconds` after a
    /// scene starts (a level's first minute). While paced, an interstitial reports itself not
    /// loaded and does not show. 0 switches a rule off.
    double interstitialIntervalSeconds = 180.0;
    double interstitialSceneGraceSeconds = 60.0;

    /// From the command line values: `ads` is "fill", "nofill", "closed-early" or "off", `network` is
    /// "online" or "offline". Throws std::invalid_argument naming the bad value.
    static AdsSettings fromCommandLine(const std::string& ads, const std::string& network, bool headless);
};

} // namespace gw
