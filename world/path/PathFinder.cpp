/*
 * Serves queued path requests one per update and supplies geometry helpers. FindPath queues a
 * request; Update takes one out, resets the shared path list and counters, runs the walk from the
 * actor's present position and passes the list to the callback. The list is cleared for the next
 * request, so a served path does not outlast it there.
 */
#include "world/path/PathFinder.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "world/path/TargetPos.h"

namespace GameEx {

namespace {
// Clears the serving flag on every way out of a serve step.
struct RunningFlag {
    bool& flag;
    explicit RunningFlag(bool& f) : flag(f) { flag = true; }
    ~RunningFlag() { flag = false; }
};
}  // namespace

void PathFinder::Init() { pathObject = path::CreatePathObject(); }

bool PathFinder::FindPath(engine::SceneObject* actorTransform, const glm::vec3& targetPos,
                          FindCallBackDelegate callBack) {
    if (!path::IsUsablePoint(targetPos)) return false;
    return mWaitList.Add({actorTransform, targetPos, std::move(callBack)});
}

void PathFinder::Update() {
    // An Update called from inside a callback is turned away here, so it cannot clear the path
    // list that is being handed over.
    if (isRuning || mWaitList.empty()) return;
    RunningFlag running(isRuning);
    // Out of the queue before the callback runs, so that a "find again" from inside it queues.
    std::optional<WaitTarget> request = mWaitList.TakeNext("PathFinder");
    if (!request) return;
    TargetPos::Instance()->SetPos(request->targetPos);
    mFindPathList.clear();
    castCount = 0;
    capped = false;
    const glm::vec3 start = request->actorTransform->transform().position();
    // With an unusable start the walk is skipped, and the callback still runs with an empty list.
    if (path::IsUsablePoint(start)) RaycastPath2(start, request->targetPos, true);
    if (request->callBackToLuaFun) request->callBackToLuaFun(mFindPathList);
    if (isDebugLine) {
        path::ClearPathMarkers(pathObject);
        path::AddPathMarkers(pathObject, mFindPathList);
    }
}

// Signed angle from a to b in the xy plane, in degrees: from (1, 0) to (0, 1) the cross product is
// 1 and the dot product 0, which gives 90.
double PathFinder::AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    // The products in 32-bit floats, the angle in 64 bits.
    return std::atan2(static_cast<double>(a.x * b.y - a.y * b.x), static_cast<double>(a.x * b.x + a.y * b.y)) *
           57.29577951308232;
}

// Distance to the endless line through s and e, not to the segment. The two must differ in x or y,
// because their distance is the divisor. For (0, 0) to (4, 0), the point (1, 3) gives 12 / 4 = 3.
float PathFinder::DistanceOfPointToVector(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p) {
    return std::fabs(s.y * e.x - s.x * e.y + (e.y - s.y) * p.x + (s.x - e.x) * p.y) /
           glm::length(glm::vec2(e.x - s.x, e.y - s.y));
}

// The bounds are inclusive and z plays no part; (1, 3) passes for (0, 0) to (4, 4) though it lies
// off that line.
bool PathFinder::DistanceOfPointToVector2(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p) {
    return std::fmin(s.x, e.x) <= p.x && p.x <= std::fmax(s.x, e.x) && std::fmin(s.y, e.y) <= p.y &&
           p.y <= std::fmax(s.y, e.y);
}

bool PathFinder::PointOnLeftSideOfVector(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p) {
    const glm::vec2 d = glm::normalize(glm::vec2(p.x - e.x, p.y - e.y));
    const glm::vec2 n = glm::normalize(glm::vec2(e.x, -(e.x * s.x) / s.y));
    return glm::dot(n, d) < 0.0f;
}

PathFinder::Orientation PathFinder::GetRaycastOrientation(const glm::vec3& s, const glm::vec3& t) {
    // The angle runs from the target direction to the x axis, which turns its sign: a target
    // straight above gives -90, and that is Up.
    const double a = AngleBetween(t - glm::vec3(s.x, s.y, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    if (a >= -45.0 && a < 45.0) return Orientation::Right;
    if (a >= -135.0 && a < -45.0) return Orientation::Up;
    if ((a > 135.0 && a < 180.0) || (a >= -180.0 && a < -135.0)) return Orientation::Left;
    if (a >= 45.0 && a <= 135.0) return Orientation::Down;
    return Orientation::Right;
}

EVertexIndex GetVertex(engine::SceneObject* obstacle, const glm::vec3& hit, float range) {
    path::Corners c;
    if (!path::FootprintCorners(obstacle, c)) return EVertexIndex::None;
    return path::CornerAt(c, hit, range);
}

glm::vec3 GetHitNearPos(engine::SceneObject* obstacle, const glm::vec3& hit, const glm::vec3& target) {
    path::Corners c;
    if (!path::FootprintCorners(obstacle, c)) return glm::vec3(0.0f);
    const EVertexIndex v = path::CornerAt(c, hit, path::kOnPathRange);
    // A corner's enum value is one above its index.
    if (v != EVertexIndex::None) return path::NearCornerStep(c, static_cast<int>(v) - 1, target);
    // The side the hit lies on, by its distance from each side (a box test names the wrong side
    // of a footprint whose sides differ in length).
    for (int side = 0; side < 4; ++side)
        if (path::DistanceToSegment(c[side], c[(side + 1) % 4], hit) <= path::kOnPathRange)
            return path::NearSideEnd(c, side, target);
    return glm::vec3(0.0f);
}

}  // namespace GameEx
