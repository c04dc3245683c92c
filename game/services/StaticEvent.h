#pragma once
// A class-wide event without arguments (the ad service's onRevive and onDaimondsdouble).
// Subscribing and unsubscribing may happen at any time: each change replaces the subscriber list
// in one step, and raising calls the list as it stood when the raise began.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace gw {

class StaticEvent {
public:
    using Handler = std::function<void()>;
    /// Adds a subscriber; the returned token removes it again.
    int subscribe(Handler handler);
    void unsubscribe(int token);
    /// Calls every current subscriber; nothing happens when there is none.
    void invoke() const;
    std::size_t subscriberCount() const;
    void clear();

private:
    using List = std::vector<std::pair<int, Handler>>;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
    int nextToken_ = 1;
};

/// Raised when a rewarded video is earned for a revive.
using OnRevive = StaticEvent;
/// Raised when a rewarded video is earned for doubled diamonds.
using OnDaimondsDouble = StaticEvent;

} // namespace gw
