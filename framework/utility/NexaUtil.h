#pragma once
// Null-safe helpers that the scripts call on scene objects: a null or destroyed target does nothing.
#include <cstdint>

#include "platform/core/Object.h"

namespace engine {
class SceneObject;
}

namespace GameEx {

class NexaUtil {
public:
    static void SetLocalWorldPos(const engine::Ref<engine::SceneObject>& target, float x, float y, float z);
    static void SetWorldPos(const engine::Ref<engine::SceneObject>& target, float x, float y, float z);
    // Milliseconds since 1970-01-01 00:00:00 counted on the local wall clock (not UTC): the
    // scripts compare it with local times of day.
    static int64_t GetCurrentMillis();
};

}  // namespace GameEx
