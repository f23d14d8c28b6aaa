/*
 * Numbers objects from a process-wide counter and clears the shared life flag on destruction.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int64_t> g_nextInstanceId{1};
}

Object::Object() : instanceId_(g_nextInstanceId++), life_(std::make_shared<detail::Life>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
