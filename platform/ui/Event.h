#pragma once
// An ordered listener list (a button's click list, a slider's value list, a tween's completion).
#include <functional>
#include <utility>
#include <vector>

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
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Runs the listeners that were added before the call, in order, even when one of them changes
    // the list (a dialog's button clears its own list when pressed). A listener that throws is
    // logged and the rest still run.
    void Invoke(Args... args) {
        auto copy = listeners_;
        for (auto& entry : copy) {
            Listener& fn = entry.second;
            engine::Engine::Guard("UI event listener", [&] { fn(args...); });
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace ui
