#pragma once
// Hands actions from any thread to the main thread: posted actions run during a later frame (the
// ads service's Update hook), in the order they were posted. Actions posted while the queue runs
// wait for the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace gw {

class MainThreadExecutor {
public:
    void post(std::function<void()> action);
    /// Runs what was posted before this call. Main thread only.
    void runPending();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace gw
