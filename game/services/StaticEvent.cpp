/*
 * Keeps subscribers in a list that is never edited once published: a change copies it, alters the
 * copy and swaps the pointer under the mutex.
 */
#include "game/services/StaticEvent.h"

#include <algorithm>

namespace gw {

int StaticEvent::subscribe(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto next = std::make_shared<List>(*list_);
    // clear does not reset the counter, so an old token cannot remove a later subscriber.
    int token = nextToken_++;
    next->emplace_back(token, std::move(handler));
    list_ = std::move(next);
    return token;
}

void StaticEvent::unsubscribe(int token) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto next = std::make_shared<List>(*list_);
    next->erase(std::remove_if(next->begin(), next->end(), [&](const auto& e) { return e.first == token; }),
                next->end());
    list_ = std::move(next);
}

void StaticEvent::invoke() const {
    std::shared_ptr<const List> current;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        current = list_;
    }
    // Handlers run without the lock, so they may subscribe or unsubscribe themselves without
    // deadlock.
    for (const auto& [token, handler] : *current)
        if (handler) handler();
}

std::size_t StaticEvent::subscriberCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return list_->size();
}

void StaticEvent::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    list_ = std::make_shared<List>();
}

} // namespace gw
