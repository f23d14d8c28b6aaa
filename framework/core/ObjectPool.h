#pragma once
// Recycling pools: objects come back through Release and are handed out again by Get.
#include <functional>
#include <memory>
#include <stack>
#include <vector>

#include "platform/core/Debug.h"

namespace Corvo {

template <typename T>
class ObjectPool {
public:
    using Ptr = std::shared_ptr<T>;
    using Action = std::function<void(const Ptr&)>;

    ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    Ptr Get() {
        Ptr element;
        if (m_Stack.empty()) {
            element = std::make_shared<T>();
            ++countAll_;
        } else {
            element = m_Stack.top();
            m_Stack.pop();
        }
        if (m_ActionOnGet) m_ActionOnGet(element);
        return element;
    }

    void Release(const Ptr& element) {
        // Only the top is compared: a double release with others in between goes unnoticed.
        if (!m_Stack.empty() && m_Stack.top() == element) {
            engine::Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(element);
        m_Stack.push(element);
    }

    int countAll() const { return countAll_; }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return countAll_ - countInactive(); }

private:
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    std::stack<Ptr> m_Stack;
    int countAll_ = 0;
};

// Hands out cleared lists so that per-rebuild mesh work allocates nothing.
template <typename T>
class ListPool {
public:
    using List = std::vector<T>;
    static std::shared_ptr<List> Get() { return Pool().Get(); }
    static void Release(const std::shared_ptr<List>& toRelease) { Pool().Release(toRelease); }
    static ObjectPool<List>& Pool() { return s_ListPool; }

private:
    static inline ObjectPool<List> s_ListPool{nullptr, [](const std::shared_ptr<List>& l) { l->clear(); }};
};

}  // namespace Corvo
