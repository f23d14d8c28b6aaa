/*
 * Holds the request queue, the callbacks and the debug markers that both path finders use. A
 * callback wraps either a Lua function or a shared native one, and its equality decides whether
 * WaitList takes a request as a duplicate. Requests leave the queue oldest first, and dead
 * characters are weeded out only at that moment. The way-point helpers keep near-equal points off
 * a path.
 */
#include "world/path/PathRequests.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "world/path/PathGeometry.h"

namespace GameEx {

FindCallBackDelegate FindCallBackDelegate::FromLua(lua::LuaRef fn) {
    FindCallBackDelegate d;
    if (!fn.IsFunction()) return d;
    // The reference is kept beside the bound call because equality needs the function value
    // itself; it is moved only after the call has been built from it.
    d.call_ = lua::LuaCallback<void(const std::vector<glm::vec3>&)>::FromRef(fn, "FindPath callback");
    d.fn_ = std::move(fn);
    return d;
}

FindCallBackDelegate FindCallBackDelegate::FromNative(std::shared_ptr<Native> fn) {
    FindCallBackDelegate d;
    d.native_ = std::move(fn);
    return d;
}

void FindCallBackDelegate::operator()(const std::vector<glm::vec3>& points) const {
    if (native_) {
        // The shared object may hold an empty std::function, and calling that would throw.
        if (*native_) (*native_)(points);
    } else if (call_.IsBound()) {
        call_(points);
    }
}

bool FindCallBackDelegate::operator==(const FindCallBackDelegate& o) const {
    // If either side is native the pointers decide, so a native callback never equals a Lua one.
    if (native_ || o.native_) return native_ == o.native_;
    // Two callbacks without a function are equal; one with and one without are not.
    if (!fn_.Valid() || !o.fn_.Valid()) return fn_.Valid() == o.fn_.Valid();
    if (fn_.Core() != o.fn_.Core()) return false;
    lua_State* L = fn_.State();
    fn_.Push(L);
    o.fn_.Push(L);
    // Raw equality runs no __eq metamethod, and both pushed values are popped again.
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

namespace path {

namespace {
constexpr const char* kActorGone = ": the character of a queued request no longer exists; the request is dropped";
}

bool WaitList::Add(WaitTarget request) {
    // The target is compared exactly, so a slightly different point counts as a new request.
    for (const WaitTarget& w : list_)
        if (w == request) return false;
    list_.push_back(std::move(request));
    return true;
}

std::optional<WaitTarget> WaitList::TakeNext(const char* finderName) {
    while (!list_.empty()) {
        // Moved out before the erase, which destroys the slot; a request leaves the queue whether
        // it is returned or dropped.
        WaitTarget first = std::move(list_.front());
        list_.erase(list_.begin());
        if (first.actorTransform && !first.actorTransform->IsDestroying()) return first;
        engine::Debug::LogWarning(std::string(finderName) + kActorGone);
    }
    return std::nullopt;
}

engine::SceneObject* CreatePathObject() {
    engine::SceneObject* o = engine::SceneObject::Create("PathObject");
    engine::SceneObject::DontDestroyOnLoad(o);
    return o;
}

void ClearPathMarkers(engine::SceneObject* pathObject) {
    if (!pathObject) return;
    pathObject->transform().SetPosition(glm::vec3(0.0f));
    for (size_t i = 0; i < pathObject->childCount(); ++i) engine::SceneObject::Destroy(pathObject->GetChild(i));
}

void AddPathMarkers(engine::SceneObject* pathObject, const std::vector<glm::vec3>& points) {
    if (!pathObject) return;
    for (size_t i = 0; i < points.size(); ++i) {
        engine::SceneObject* m = engine::SceneObject::Create(std::to_string(i), pathObject);
        m->transform().SetPosition(points[i]);
        m->AddComponent<physics::SphereCollider>()->radius = 0.02f;
    }
}

// A linear scan with a box tolerance: a way point within 0.005 in x and in y counts as p, whatever
// its z.
bool OnPath(const std::vector<glm::vec3>& path, const glm::vec3& p) {
    for (const glm::vec3& w : path)
        if (IsEqualDeviation(w, p, kOnPathRange)) return true;
    return false;
}

void AddPathPoint(std::vector<glm::vec3>& path, const glm::vec3& p) {
    if (!OnPath(path, p)) path.push_back(p);
}

}  // namespace path
}  // namespace GameEx
