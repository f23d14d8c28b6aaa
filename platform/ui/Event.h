#pragma once
// An ordered listener list (a button's click list, a slider's value list, a tween's completion,
// the pointer events of the widgets).
#include <deque>
#include <functional>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace ui {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; an empty function is not added and gives 0.
    int AddListener(Listener listener) {
        if (!listener) return 0;
        int id = nextId_++;
        listeners_.push_back({id, std::move(listener), false, 0});
        return id;
    }
    void RemoveListener(int id) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].id == id && !listeners_[i].removed) {
                Drop(i);
                return;
            }
    }
    void RemoveAllListeners() {
        for (size_t i = listeners_.size(); i-- > 0;) Drop(i);
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += !l.removed;
        return n;
    }

    // Runs the listeners that were there when the call began, in order, even when one of them
    // changes the list (a dialog's button clears its own list when pressed): one removed during
    // the call still runs in it, one added during the call runs from the next call on. A listener
    // that throws is logged and the rest still run. Nothing is copied per call.
    void Invoke(Args... args) {
        ++invoking_;
        const unsigned long long call = ++calls_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].removed && listeners_[i].removedAt < call) continue;
            // The listener stays alive while it runs even if it removes itself: removal during a
            // call only marks it, and the list is compacted once the outermost call is over.
            Listener& fn = listeners_[i].fn;
            engine::Engine::Guard("UI event listener", [&] { fn(args...); });
        }
        if (--invoking_ == 0 && dead_) Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed;
        unsigned long long removedAt;  // the number of calls begun when it was removed
    };
    void Drop(size_t i) {
        if (invoking_) {
            listeners_[i].removed = true;
            listeners_[i].removedAt = calls_;
            dead_ = true;
        } else {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
        dead_ = false;
    }

    // A deque: a listener added during a call must not move the one that is running.
    std::deque<Entry> listeners_;
    int nextId_ = 1;
    int invoking_ = 0;
    unsigned long long calls_ = 0;
    bool dead_ = false;
};

}  // namespace ui
