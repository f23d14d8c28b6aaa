#pragma once
// Base of the asynchronous operations of the asset-bundle manager: requesters, bundle loaders
// and asset loaders. The manager advances each once a frame through Update; a routine can wait
// on any of them (co_await), or step one by hand with MoveNext.
#include <cstddef>
#include <memory>

#include "platform/core/Routine.h"

namespace AssetBundles {

template <typename T>
class AssetOperationPool;

class ResourceAsyncOperation : public engine::AsyncOperation,
                               public std::enable_shared_from_this<ResourceAsyncOperation> {
public:
    // The enumerator face: true while there is more to wait for.
    bool MoveNext() { return !IsDone(); }
    std::nullptr_t Current() const { return nullptr; }
    void Reset() {}

    virtual void Dispose() {}
    // Advances the operation by one frame.
    virtual void Update() = 0;
    virtual bool IsDone() const = 0;
    // 0 to 1.
    virtual float Progress() const = 0;

    bool isDone() const final { return IsDone(); }
    float progress() const final { return Progress(); }

private:
    template <typename T>
    friend class AssetOperationPool;
    // Set while the object waits in its pool, so that a second Dispose cannot hand it out twice.
    bool inPool_ = false;
};

}  // namespace AssetBundles
