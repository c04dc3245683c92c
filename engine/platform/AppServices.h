#pragma once
// What the game asks of the device: memory size, quality level, screen sleep, vibration, network
// reachability, opening links, quitting and the log switch.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gw {

class World;

enum class Reachability { NotReachable, ReachableViaLocalAreaNetwork };

class AppServices {
public:
    explicit AppServices(World& world);

    /// Megabytes of system memory: the --system-memory setting, or MemTotal of /proc/meminfo.
    int systemMemorySize() const { return systemMemoryMB_; }
    void overrideSystemMemory(int megabytes) { systemMemoryMB_ = megabytes; }
    static int readSystemMemoryMB();

    int qualityLevel() const { return quality_; }
    /// Levels 0 to 3; others are clamped. Observers (the renderer) apply the preset.
    void setQualityLevel(int level, bool applyExpensiveChanges = true);
    void onQualityChanged(std::function<void(int level, bool expensive)> observer) {
        qualityObservers_.push_back(std::move(observer));
    }

    /// true: the screen never sleeps while the game runs.
    void setNeverSleep(bool never);
    bool neverSleep() const { return neverSleep_; }
    /// The window applies the setting (the screen saver is held off while it is true).
    void onNeverSleepChanged(std::function<void(bool)> observer) { sleepObserver_ = std::move(observer); }

    /// One short vibration (a gamepad rumble where one is connected).
    void vibrate();
    int vibrationCount() const { return vibrations_; }
    void setVibrator(std::function<void()> vibrator) { vibrator_ = std::move(vibrator); }

    Reachability internetReachability() const { return reachability_; }
    void setReachability(Reachability r) { reachability_ = r; }

    /// Opens http, https and mailto links in the system browser, started directly (no shell sees
    /// the URL). Anything else is refused and logged. Returns whether the link was handed over.
    bool openURL(const std::string& url);
    /// Replaces the browser launch (headless runs record links instead of opening windows).
    void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    const std::vector<std::string>& openedUrls() const { return opened_; }
    /// The links handed over since the last call that no browser opened: the launch failed, or the
    /// launcher gave up (it exits with an error when no browser is set up). Main thread.
    std::vector<std::string> takeFailedLinks();
    static bool isAllowedUrl(const std::string& url);

    /// Ends the game, or does what `setQuitHandler` put in its place.
    void quit();
    /// Replaces ending the game (a browser page cannot close itself: its quit goes back to the menu).
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
    void setLogEnabled(bool enabled);
    bool logEnabled() const;

private:
    World& world_;
    int systemMemoryMB_;
    int quality_ = 1;
    bool neverSleep_ = false;
    int vibrations_ = 0;
    Reachability reachability_ = Reachability::ReachableViaLocalAreaNetwork;
    std::function<void()> vibrator_;
    std::function<void(bool)> sleepObserver_;
    std::function<bool(const std::string&)> opener_;
    std::function<void()> quitHandler_;
    std::vector<std::function<void(int, bool)>> qualityObservers_;
    std::vector<std::string> opened_;
    // Written by the threads that wait for the launcher, so it outlives this object if need be.
    struct FailedLinks {
        std::mutex mutex;
        std::vector<std::string> urls;
        void add(const std::string& url) {
            std::lock_guard<std::mutex> lock(mutex);
            urls.push_back(url);
        }
    };
    std::shared_ptr<FailedLinks> failed_ = std::make_shared<FailedLinks>();
};

} // namespace gw
