#pragma once
// The scripts' test for a reference that no longer reaches a live object.
#include "platform/core/Object.h"

class NexaEngineObjectExtention {
public:
    // True when there is no object or it has been destroyed.
    static bool IsNull(const engine::Object* obj) { return obj == nullptr; }
    template <typename T>
    static bool IsNull(const engine::Ref<T>& ref) {
        return !ref;
    }
};
