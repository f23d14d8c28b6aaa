#pragma once
// What both path finders queue: a character, a target point and the function that receives the
// way points. A Lua function is the same callback only when it is the very same function value.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaRef.h"

namespace engine {
class SceneObject;
}

namespace GameEx {

class FindCallBackDelegate {
public:
    using Native = std::function<void(const std::vector<glm::vec3>&)>;

    FindCallBackDelegate() = default;
    // A non-function value gives an empty callback.
    static FindCallBackDelegate FromLua(lua::LuaRef fn);
    // Native callers compare by the shared function object.
    static FindCallBackDelegate FromNative(std::shared_ptr<Native> fn);

    explicit operator bool() const { return native_ != nullptr || call_.IsBound(); }
    void operator()(const std::vector<glm::vec3>& points) const;
    bool operator==(const FindCallBackDelegate& other) const;

private:
    lua::LuaRef fn_;
    lua::LuaCallback<void(const std::vector<glm::vec3>&)> call_;
    std::shared_ptr<Native> native_;
};

struct WaitTarget {
    engine::Ref<engine::SceneObject> actorTransform;
    glm::vec3 targetPos{0.0f};
    FindCallBackDelegate callBackToLuaFun;

    bool operator==(const WaitTarget& o) const {
        return actorTransform == o.actorTransform && targetPos == o.targetPos &&
               callBackToLuaFun == o.callBackToLuaFun;
    }
};

namespace path {

// Queued requests, oldest first, never two equal ones.
class WaitList {
public:
    // False when an equal request is already waiting.
    bool Add(WaitTarget request);
    // Takes the oldest request out of the queue, skipping (with a log line) those whose character
    // is gone; empty when none is left.
    std::optional<WaitTarget> TakeNext(const char* finderName);
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }
    const std::vector<WaitTarget>& items() const { return list_; }

private:
    std::vector<WaitTarget> list_;
};

// The parent of a finder's debug markers, kept across scene loads.
engine::SceneObject* CreatePathObject();
// Moves the parent to the world origin and destroys its markers.
void ClearPathMarkers(engine::SceneObject* pathObject);
// One child per way point, named by its index, at the point, with a sphere of radius 0.02.
void AddPathMarkers(engine::SceneObject* pathObject, const std::vector<glm::vec3>& points);
// `AddPathPoint`: appends p unless a way point equals it within 0.005.
bool OnPath(const std::vector<glm::vec3>& path, const glm::vec3& p);
void AddPathPoint(std::vector<glm::vec3>& path, const glm::vec3& p);

}  // namespace path
}  // namespace GameEx
