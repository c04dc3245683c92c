/*
 * Appends named events to a file as one JSON object per line and mirrors them into the world's
 * trace. logEvent works from any thread, but only the main thread writes the trace: names from
 * other threads wait in pendingTrace_ until drainTrace runs, in the Update hook or before the next
 * main-thread event. Dependency checks each get their own thread, which the hook joins. mutex_
 * guards the file, the name lists and the check threads.
 */
#include "engine/analytics/Analytics.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/World.h"

namespace gw {

namespace fs = std::filesystem;

const char* toString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

namespace {

// The SDK can work when it can store its events: the data directory exists (or can be made) and
// a file can be created in it.
DependencyStatus probe(const fs::path& dir) {
    std::error_code ec;
    if (dir.empty()) return DependencyStatus::UnavailableMissing;
    // The error code is ignored on purpose, since the next test decides: a directory that already
    // exists is as good as a new one.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return DependencyStatus::UnavailableMissing;
    std::ostringstream name;
    // The thread id keeps checks running at the same time from writing and removing each other's
    // probe file.
    name << ".analytics-check-" << std::this_thread::get_id();
    fs::path probeFile = dir / name.str();
    std::FILE* f = std::fopen(probeFile.c_str(), "w");
    if (!f) return DependencyStatus::UnavailablePermission;
    bool ok = std::fputs("ok\n", f) >= 0;
    // Buffered text may reach the disk only on closing, so a failed fclose counts as a failed
    // write.
    ok = (std::fclose(f) == 0) && ok;
    fs::remove(probeFile, ec);
    return ok ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part below a second: 1234567 ms gives 567, printed as .567 after the
    // whole seconds.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
    return out;
}

} // namespace

Analytics& Analytics::install(World& world, const fs::path& dataDir) {
    auto analytics = std::make_shared<Analytics>(world, dataDir);
    world.setService(analytics);
    return *analytics;
}

Analytics* Analytics::of(World& world) {
    return world.service<Analytics>();
}

Analytics::Analytics(World& world, fs::path dataDir)
    : world_(world), dir_(std::move(dataDir)), mainThread_(std::this_thread::get_id()) {
    hook_ = world_.addHook(Phase::Update, HookOrder::Services, [this] {
        // A check is a file probe: the frame after it started waits for it, so its continuation
        // (and what that logs) lands in the same frame on every run.
        waitForChecks();
        drainTrace();
    });
}

Analytics::~Analytics() {
    // Joining first matters because a continuation may still use this object, for example through
    // logEvent.
    waitForChecks();
    world_.removeHook(hook_);
}

void Analytics::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The directory is copied into the thread, so the probe itself touches no member and needs no
    // lock.
    checks_.emplace_back([dir = dir_, continuation = std::move(continuation)] {
        DependencyStatus status = probe(dir);
        try {
            if (continuation) continuation(status);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "analytics: the dependency check's continuation failed: %s\n", e.what());
        }
    });
}

void Analytics::waitForChecks() {
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The threads are taken out under the lock but joined without it: a continuation that
        // calls logEvent needs mutex_, and joining while holding it would deadlock.
        running.swap(checks_);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
}

bool Analytics::isValidEventName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    // The cast is needed because isalpha and isalnum are undefined for negative char values, which
    // non-ASCII bytes can give. "level_1" passes; "1_level" and "_level" fail on the first
    // character.
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

void Analytics::logEvent(const std::string& name) {
    if (!isValidEventName(name))
        throw std::invalid_argument("analytics: event name '" + name +
                                    "' is refused (1 to 40 letters, digits or underscores, a letter first)");
    nlohmann::json line = {{"name", name}, {"time", utcNow()}};
    std::string text = line.dump() + "\n";
    bool onMain = std::this_thread::get_id() == mainThread_;
    {
        // Holding the lock from open to close keeps lines from different threads whole and gives
        // the file and logged_ the same order.
        std::lock_guard<std::mutex> lock(mutex_);
        fs::path path = dir_ / fileName;
        std::FILE* f = std::fopen(path.c_str(), "a");
        if (!f) throw std::runtime_error("analytics: cannot append to '" + path.string() + "'");
        bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = (std::fclose(f) == 0) && ok;
        if (!ok) throw std::runtime_error("analytics: writing to '" + path.string() + "' failed");
        // A name is recorded only after its line was written, so an event that threw appears
        // neither in logged_ nor in the trace.
        logged_.push_back(name);
        if (!onMain) pendingTrace_.push_back(name);
    }
    // This runs after the lock is released, as drainTrace locks the same non-recursive mutex.
    if (onMain) {
        drainTrace(); // earlier events from other threads keep their place in the trace
        world_.trace({{"ev", "analytics"}, {"name", name}});
    }
}

std::vector<std::string> Analytics::loggedEvents() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return logged_;
}

void Analytics::drainTrace() {
    std::vector<std::string> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping empties the list in one step, so each name is traced once, and the trace calls
        // run without holding up threads that log.
        due.swap(pendingTrace_);
    }
    for (const auto& name : due)
        world_.trace({{"ev", "analytics"}, {"name", name}});
}

} // namespace gw
