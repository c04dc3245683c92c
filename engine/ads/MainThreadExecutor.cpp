/*
 * Keeps a mutex-guarded list of actions that callers append to and runPending empties.
 */
#include "engine/ads/MainThreadExecutor.h"

namespace gw {

void MainThreadExecutor::post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadExecutor::runPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the list out lets actions run without the lock, so an action may itself call
        // post.
        due.swap(queue_);
    }
    for (auto& action : due)
        action();
}

std::size_t MainThreadExecutor::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

} // namespace gw
