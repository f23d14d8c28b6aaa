#pragma once
// The obstacle-walking path finder: one queued request served per frame. From the current point
// it casts one line to the target, takes the nearest obstacle not met yet in this request,
// walks that obstacle's footprint corners until it stands on a side facing the target, and
// casts again from there; every obstacle is handled at most once per request, so a request
// casts at most once per obstacle plus once, and every path ends with the target.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "platform/physics2d/Physics2D.h"
#include "world/path/PathGeometry.h"
#include "world/path/PathRequests.h"

namespace GameEx {

class PathFinder2 : public ComponentSingleton<PathFinder2> {
public:
    void Init() override;
    void Dispose() override {}
    void Update() override;

    // Queues the request unless an equal one is waiting; false for an unusable target.
    bool FindPath(engine::SceneObject* actorTransform, const glm::vec3& targetPos, FindCallBackDelegate callBack);
    // Clears the way points and handled obstacles, then walks from s to t.
    const std::vector<glm::vec3>& FindPathNow(const glm::vec3& s, const glm::vec3& t);

    bool isDebugLine = true;
    int32_t TargetLayer = 0x3000;
    std::vector<glm::vec3> mFindPathList;
    std::unordered_map<int64_t, bool> mFindObjUidDict;
    path::WaitList mWaitList;
    physics2d::RaycastHit2D raycastResultList[10];
    path::Corners objVertexPosArray{};
    physics2d::RaycastHit2D currentRaycastItem;
    engine::SceneObject* pathObject = nullptr;
    glm::vec2 mStartPos{0.0f}, mEndPos{0.0f};
    int tempRaycastObjectIndex = -1, tempRaycastTargetIndex = -1;
    bool isSuccess = false;
    int castCount = 0;  // casts made by the last request

private:
    void RaycastPath(glm::vec3 s, const glm::vec3& t);
    void SetPathListByObjObstruct(engine::SceneObject* h, glm::vec3 p, const glm::vec3& t);
    bool SetHitObjVertexPosArray(engine::SceneObject* h) { return path::FootprintCorners(h, objVertexPosArray); }
    // Facing sides as (start, end) corner indices; the count of sides.
    int GetTagetPosDirct(engine::SceneObject* h, const glm::vec3& t, int (&sides)[2][2]) const;
    bool GetHitNearPos(const glm::vec3& p, const glm::vec3& t, glm::vec3& out) const;
};

}  // namespace GameEx
