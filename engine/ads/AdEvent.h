#pragma once
// A notification of an ad object. Handlers are added on the main thread; the SDK raises it from
// whatever thread the news arrives on (loads complete on the worker thread), so raising takes a copy
// of the handler list under a lock and calls the copy without it.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace gw {

template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void add(Handler h) {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.push_back(std::move(h));
    }
    AdEvent& operator+=(Handler h) {
        add(std::move(h));
        return *this;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.clear();
    }
    std::size_t size() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return handlers_.size();
    }
    void raise(Args... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            copy = handlers_;
        }
        for (auto& h : copy)
            h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

} // namespace gw
