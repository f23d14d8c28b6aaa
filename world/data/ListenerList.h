#pragma once
// An ordered list of listeners, each known by the key it was registered with, so that the one
// who registered (a component, or the scripts with a Lua function) can take it out again.
#include <algorithm>
#include <functional>
#include <vector>

namespace GameEx {

template <typename... A>
struct Listener {
    const void* key = nullptr;
    std::function<void(A...)> fn;
};

template <typename... A>
class ListenerList {
public:
    void Add(Listener<A...> l) { items_.push_back(std::move(l)); }
    // Takes out the latest registration under the key, as removing a delegate does.
    void Remove(const void* key) {
        auto it = std::find_if(items_.rbegin(), items_.rend(), [key](const Listener<A...>& l) { return l.key == key; });
        if (it != items_.rend()) items_.erase(std::next(it).base());
    }
    bool Empty() const { return items_.empty(); }
    size_t Count() const { return items_.size(); }

    // A copy is walked: a listener may register or remove listeners while it runs.
    void Raise(A... args) const {
        auto copy = items_;
        for (auto& l : copy)
            if (l.fn) l.fn(args...);
    }

private:
    std::vector<Listener<A...>> items_;
};

}  // namespace GameEx
