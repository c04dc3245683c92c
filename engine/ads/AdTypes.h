#pragma once
// The small value types of the ads stand-in: requests, sizes, screen positions, rewards, errors and
// the initialisation status the SDK reports.
#include <string>

namespace gw {

/// What a load asks for. The stand-in has no targeting, so a request carries nothing.
struct AdRequest {};

/// Banner size in density-independent pixels (canvas units of a 1280 x 720 layout).
struct AdSize {
    int width = 320;
    int height = 50;
    /// The standard phone banner, 320 x 50.
    static AdSize banner() { return {320, 50}; }
    static AdSize custom(int width, int height) { return {width, height}; }
};

/// Where a banner sits on the screen.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    Right = 7 ///< the middle of the right edge
};

/// What a rewarded video pays, as the ad network reports it.
struct Reward {
    std::string type;
    double amount = 0.0;
};

struct AdError {
    int code = 0;
    std::string message;
};

/// Reported once the SDK has started; the stand-in has one adapter and it is always ready.
struct InitializationStatus {
    bool ready = true;
};

/// The published test units: any unit id works with the stand-in, these are the ones a build in
/// test mode uses so that no real inventory is ever requested.
struct TestAdUnits {
    static constexpr const char* banner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* interstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* rewarded = "ca-app-pub-3940256099942544/5224354917";
};

} // namespace gw
