#pragma once
// The callbacks behind one clip-event key. Each callback receives the clip event that fired.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/ClipAnimator.h"

using AnimEventArg = std::shared_ptr<ui::AnimationEvent>;
using ObjectDelegate = std::function<void(AnimEventArg)>;

class AnimEvent {
public:
    AnimEvent(AnimEventArg arg0, ObjectDelegate callback);

    void Invoke() { Invoke(arg0); }
    // Calls every callback with arg; callbacks added or removed meanwhile wait for the next call.
    void Invoke(const AnimEventArg& arg);
    // Returns an id for RemoveListener (0 for an empty callback, which is not added).
    int AddListener(ObjectDelegate callback);
    void RemoveListener(int id);
    void RemoveAllListeners() { m_animEvent.clear(); }
    size_t listenerCount() const { return m_animEvent.size(); }

    AnimEventArg arg0;
    std::vector<std::pair<int, ObjectDelegate>> m_animEvent;

private:
    int nextId_ = 1;
};
