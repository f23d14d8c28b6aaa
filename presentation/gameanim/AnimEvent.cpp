/*
 * Keeps callbacks as id and function pairs in the order they were added, and calls them one by one
 * through a guard.
 */
#include "presentation/gameanim/AnimEvent.h"

#include <algorithm>

#include "platform/core/Engine.h"

AnimEvent::AnimEvent(AnimEventArg a, ObjectDelegate callback) : arg0(std::move(a)) { AddListener(std::move(callback)); }

void AnimEvent::Invoke(const AnimEventArg& arg) {
    // A callback may change the list, which would invalidate iterators of a loop over the member
    // itself.
    auto copy = m_animEvent;
    for (auto& [id, fn] : copy) engine::Engine::Guard("animation event", [&] { fn(arg); });
}

int AnimEvent::AddListener(ObjectDelegate callback) {
    if (!callback) return 0;
    int id = nextId_++;
    m_animEvent.emplace_back(id, std::move(callback));
    return id;
}

void AnimEvent::RemoveListener(int id) {
    m_animEvent.erase(std::remove_if(m_animEvent.begin(), m_animEvent.end(), [id](auto& e) { return e.first == id; }),
                      m_animEvent.end());
}
