#pragma once
// The recycling pool of one operation class. Recycled objects come back first in, first out;
// a new object gets the class's next sequence number (the first one 1), a reused one keeps its
// own. Main thread only, like everything the manager does.
#include <deque>
#include <memory>

#include "framework/assets/ResourceAsyncOperation.h"
#include "platform/core/Engine.h"

namespace AssetBundles {

template <typename T>
class AssetOperationPool {
public:
    static std::shared_ptr<T> Get() {
        RegisterReset();
        if (!pool.empty()) {
            std::shared_ptr<T> obj = std::move(pool.front());
            pool.pop_front();
            obj->inPool_ = false;
            return obj;
        }
        ++sequence;
        auto obj = std::make_shared<T>();
        obj->Sequence = sequence;
        return obj;
    }

    static void Recycle(std::shared_ptr<T> obj) {
        if (!obj || obj->inPool_) return;
        obj->inPool_ = true;
        pool.push_back(std::move(obj));
    }

    static inline std::deque<std::shared_ptr<T>> pool;
    static inline int sequence = 0;

private:
    // Each test starts from empty pools and counters.
    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        engine::Engine::AddResetHook([] {
            pool.clear();
            sequence = 0;
        });
    }
};

}  // namespace AssetBundles
