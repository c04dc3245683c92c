#pragma once
// The desktop stand-in for the analytics SDK, one per World (a service): an asynchronous
// dependency check and events by name, appended as JSON lines to analytics.jsonl in the data
// directory. logEvent may be called from any thread; every event that is written also reaches the
// trace as {"ev": "analytics", "name": ...} (from the main thread: events logged on another
// thread are handed over and traced during the next frame).
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gw {

class World;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* toString(DependencyStatus status);

class Analytics {
public:
    /// The product name the SDK goes by in messages.
    static constexpr const char* productName = "Groundwork Analytics";
    static constexpr const char* fileName = "analytics.jsonl";

    /// Creates the world's analytics (replacing an earlier one), writing into `dataDir`.
    static Analytics& install(World& world, const std::filesystem::path& dataDir);
    /// The world's analytics, or nullptr when none was installed.
    static Analytics* of(World& world);

    Analytics(World& world, std::filesystem::path dataDir);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    /// Checks on a worker thread that the SDK can work (the data directory can be written) and
    /// calls `continuation` with the result on that thread. The next frame waits for it.
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    /// Blocks until every dependency check started so far has called its continuation.
    void waitForChecks();

    /// Appends the event to the file. Throws std::invalid_argument for a name the SDK refuses
    /// (empty, longer than 40 characters, not a letter first, or other than letters, digits and
    /// underscores) and std::runtime_error when the file cannot be written. Any thread.
    void logEvent(const std::string& name);

    /// Names written in this run, in order (what the SDK's debug view would list).
    std::vector<std::string> loggedEvents() const;
    std::filesystem::path filePath() const { return dir_ / fileName; }
    static bool isValidEventName(const std::string& name);

private:
    void drainTrace();

    World& world_;
    std::filesystem::path dir_;
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::string> logged_;
    std::vector<std::string> pendingTrace_;
    std::vector<std::thread> checks_;
    int hook_ = 0;
};

} // namespace gw
