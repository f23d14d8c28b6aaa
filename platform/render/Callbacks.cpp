/*
 * Keeps callbacks in the order they were added and runs each through Engine::Guard.
 */
#include "platform/render/Callbacks.h"

#include "platform/core/Engine.h"

namespace render {

int Callbacks::Add(std::function<void()> fn) {
    // Ids start at 1, so 0 tells the caller that an empty function was not added.
    if (!fn) return 0;
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Callbacks::Remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
}

void Callbacks::Invoke() {
    // Works on a copy so that listeners may add or remove others while running; one removed midway
    // still runs this time.
    auto copy = listeners_;
    for (auto& [id, fn] : copy) engine::Engine::Guard(where_, fn);
}

}  // namespace render
