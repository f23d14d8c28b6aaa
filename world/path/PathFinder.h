#pragma once
// The heuristic path finder: one queued request served per frame. It casts straight lines
// against the obstacles' footprint colliders and, where a line is blocked, steps to a corner of
// the blocking footprint nearer to the target, then casts again from there. It is not a
// complete planner: a walk that runs out of hits ends without the target, and the caller gets
// the way points found so far.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "platform/physics2d/Physics2D.h"
#include "world/path/PathGeometry.h"
#include "world/path/PathRequests.h"

namespace GameEx {

class PathFinder : public ComponentSingleton<PathFinder> {
public:
    // A pathological map cannot exhaust the stack: the walk stops at this depth or path length.
    static constexpr int kMaxDepth = 256;
    static constexpr size_t kMaxPoints = 64;

    void Init() override;
    void Dispose() override {}
    void Update() override;

    // Queues the request unless an equal one is waiting; false for an unusable target.
    bool FindPath(engine::SceneObject* actorTransform, const glm::vec3& targetPos, FindCallBackDelegate callBack);
    // Appends way points to mFindPathList.
    void RaycastPath2(const glm::vec3& s, const glm::vec3& t, bool isIgnorQuadrant);
    // The variant walk, appending to `list`.
    void RaycastPath(const glm::vec3& s, const glm::vec3& t, std::vector<glm::vec3>& list, bool isIgnorQuadrant);

    // Geometry for the scripts.
    static double AngleBetween(const glm::vec3& a, const glm::vec3& b);
    static glm::vec2 IgnoreZAxis(const glm::vec3& p) { return {p.x, p.y}; }
    static float DistanceOfPointToVector(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p);
    static bool DistanceOfPointToVector2(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p);
    static bool PointOnLeftSideOfVector(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p);
    static glm::vec2 VerticalVector(const glm::vec2& v) { return {v.x, -(v.x * v.x) / v.y}; }

    enum class Orientation { Right, Up, Left, Down };
    static Orientation GetRaycastOrientation(const glm::vec3& s, const glm::vec3& t);
    // The bounding-box point test that GameExUtility.IsPointInLine offers the scripts.
    static bool IsPointInLine(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p) {
        return DistanceOfPointToVector2(s, e, p);
    }

    bool isDebugLine = true;
    int32_t TargetLayer = 0x3000;
    glm::vec2 mStartPos{0.0f}, mEndPos{0.0f};
    std::vector<glm::vec3> mFindPathList;
    engine::SceneObject* pathObject = nullptr;
    bool isRuning = false;
    path::WaitList mWaitList;
    physics2d::RaycastHit2D raycastResultList[10];
    int castCount = 0;  // casts made since the last request started
    bool capped = false;  // the last walk reached kMaxDepth or kMaxPoints

private:
    enum class SideResult { EndWalk, Continue };
    void Walk(const glm::vec3& s, const glm::vec3& t, bool ignoreQuadrant, int depth);
    SideResult SideCast(const glm::vec3& p, engine::SceneObject* last, const glm::vec3& t, int depth);
    void Variant(const glm::vec3& s, const glm::vec3& t, std::vector<glm::vec3>& list, bool ignoreQuadrant, int depth);
    int Cast(const glm::vec3& s, const glm::vec3& t, bool ignoreQuadrant, physics2d::RaycastHit2D* hits, int capacity);
    bool Capped(int depth, size_t points);
    bool OnPath(const glm::vec3& p) const { return path::OnPath(mFindPathList, p); }
    void Add(const glm::vec3& p) { path::AddPathPoint(mFindPathList, p); }
};

// Corner of the footprint at a hit, within `range`; None without "CellPoint".
EVertexIndex GetVertex(engine::SceneObject* obstacle, const glm::vec3& hit, float range);
// The way point beside a hit toward the target (the world origin without "CellPoint").
glm::vec3 GetHitNearPos(engine::SceneObject* obstacle, const glm::vec3& hit, const glm::vec3& target);

}  // namespace GameEx
