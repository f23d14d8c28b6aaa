/*
 * Finds a path by casting lines to the target and walking round each blocking footprint toward a
 * side that faces it. Update serves one queued request, while FindPathNow searches at once; both
 * go through RaycastPath. Each round handles the first obstacle not yet met and adds way points
 * round it, until a cast finds no such obstacle and the target itself is added. The path list, the
 * table of met obstacles and the corner array are shared members, so searches must not overlap.
 */
#include "world/path/PathFinder2.h"

#include "framework/script/GameExUtility.h"
#include "platform/core/SceneObject.h"
#include "world/path/TargetPos.h"

namespace GameEx {

namespace {
constexpr int A = 0, B = 1, C = 2, D = 3;

// The obstacle whose tag and instance id count: the collider's scene object.
engine::SceneObject* HitObject(const physics2d::RaycastHit2D& h) { return h.sceneObject(); }
}  // namespace

void PathFinder2::Init() { pathObject = path::CreatePathObject(); }

bool PathFinder2::FindPath(engine::SceneObject* actorTransform, const glm::vec3& targetPos,
                           FindCallBackDelegate callBack) {
    if (!path::IsUsablePoint(targetPos)) return false;
    return mWaitList.Add({actorTransform, targetPos, std::move(callBack)});
}

void PathFinder2::Update() {
    if (mWaitList.empty()) return;
    // Cleared before a request is taken, so old markers go even if none comes out.
    if (isDebugLine) path::ClearPathMarkers(pathObject);
    // Out of the queue before the callback runs, so that a "find again" from inside it queues.
    std::optional<WaitTarget> request = mWaitList.TakeNext("PathFinder2");
    if (!request) return;
    TargetPos::Instance()->SetPos(request->targetPos);
    FindPathNow(request->actorTransform->transform().position(), request->targetPos);
    if (request->callBackToLuaFun) request->callBackToLuaFun(mFindPathList);
    if (isDebugLine) path::AddPathMarkers(pathObject, mFindPathList);
}

// The returned reference is to the member list, whose content changes with the next search.
const std::vector<glm::vec3>& PathFinder2::FindPathNow(const glm::vec3& s, const glm::vec3& t) {
    mFindPathList.clear();
    // Ids left from an earlier search would make its obstacles be passed over.
    mFindObjUidDict.clear();
    castCount = 0;
    if (path::IsUsablePoint(s) && path::IsUsablePoint(t)) RaycastPath(s, t);
    return mFindPathList;
}

void PathFinder2::RaycastPath(glm::vec3 s, const glm::vec3& t) {
    // Each cast that goes on marks an obstacle not met before, so the loop ends.
    for (;;) {
        mStartPos = {s.x, s.y};
        mEndPos = {t.x, t.y};
        // Reset for each cast, or an index from the previous one could pick the wrong hit.
        tempRaycastObjectIndex = tempRaycastTargetIndex = -1;
        ++castCount;
        const int n = physics2d::Physics2D::Linecast(mStartPos, mEndPos, TargetLayer, raycastResultList, 10);
        for (int i = 0; i < n; ++i) {
            engine::SceneObject* o = HitObject(raycastResultList[i]);
            if (o->CompareTag(path::kObstacleTag)) {
                // An obstacle already met is skipped, even when the new line still crosses it.
                if (mFindObjUidDict.count(o->GetInstanceID())) continue;
                tempRaycastObjectIndex = i;
                break;
            }
            if (o->CompareTag(path::kTargetPosTag)) tempRaycastTargetIndex = i;
        }
        // A lone hit ends the walk only when it is not an obstacle still to handle.
        const int chosen = tempRaycastObjectIndex >= 0 ? tempRaycastObjectIndex : tempRaycastTargetIndex;
        if (n <= 1 && tempRaycastObjectIndex < 0) {
            path::AddPathPoint(mFindPathList, t);
            return;
        }
        // An unhandled obstacle outranks the target in the choice, so any other choice means that
        // no new obstacle is among the hits.
        if (chosen < 0 || !HitObject(raycastResultList[chosen])->CompareTag(path::kObstacleTag)) {
            path::AddPathPoint(mFindPathList, t);
            return;
        }
        currentRaycastItem = raycastResultList[chosen];
        engine::SceneObject* h = HitObject(currentRaycastItem);
        mFindObjUidDict[h->GetInstanceID()] = true;
        SetPathListByObjObstruct(h, {currentRaycastItem.point, 0.0f}, t);
        // The next cast starts at the last way point, or from the same place while the list is
        // empty.
        s = mFindPathList.empty() ? s : mFindPathList.back();
    }
}

// Adds the hit point, then steps from corner to corner until it reaches an end of a side facing
// the target. If the hit already lies on such a side, or the corners cannot be had, the hit point
// is all it adds. p is a copy because it moves with the steps.
void PathFinder2::SetPathListByObjObstruct(engine::SceneObject* h, glm::vec3 p, const glm::vec3& t) {
    path::AddPathPoint(mFindPathList, p);
    if (!SetHitObjVertexPosArray(h)) return;
    int sides[2][2];
    const int count = GetTagetPosDirct(h, t, sides);
    const path::Corners& c = objVertexPosArray;
    for (int k = 0; k < count; ++k)
        if (path::IsPointInLineStrict(c[sides[k][0]], c[sides[k][1]], p, path::kOnPathRange)) return;
    auto atTableCorner = [&](const glm::vec3& q) {
        for (int k = 0; k < count; ++k)
            for (int e = 0; e < 2; ++e)
                if (path::IsEqualDeviation(c[sides[k][e]], q, path::kOnPathRange)) return true;
        return false;
    };
    // A footprint has four corners: four steps reach any of them, and a step that stays put
    // (the target equally far from two corners) ends the walk.
    for (int step = 0; step < 4; ++step) {
        glm::vec3 q;
        isSuccess = GetHitNearPos(p, t, q);
        if (!isSuccess || path::IsEqualDeviation(q, p, path::kOnPathRange)) return;
        path::AddPathPoint(mFindPathList, q);
        p = q;
        if (atTableCorner(p)) return;
    }
}

// Places the target in a three by three grid round the footprint and looks up the sides facing it;
// returns how many were written. For origin (2, 3) and size (4, 2), target tile (7, 4) has x past
// 6 and y between 3 and 5: column 2, row 1, so one side, C to B. The corner array must be filled
// first, as the fallback reads it.
int PathFinder2::GetTagetPosDirct(engine::SceneObject* h, const glm::vec3& t, int (&sides)[2][2]) const {
    glm::vec2 o, size;
    path::FootprintTiles(h, o, size);
    const float x0 = o.x, x1 = o.x + size.x, y0 = o.y, y1 = o.y + size.y;
    const glm::vec3 tt = GameExUtility::WorldPos2TilePos(t, false);
    const int col = tt.x <= x0 ? 0 : (tt.x < x1 ? 1 : 2);
    const int row = tt.y <= y0 ? 0 : (tt.y < y1 ? 1 : 2);
    // [column][row]: up to two sides, start -> end; -1 marks no side.
    static constexpr int kTable[3][3][2][2] = {
        {{{B, A}, {D, A}}, {{D, A}, {-1, -1}}, {{A, D}, {C, D}}},
        {{{B, A}, {-1, -1}}, {{-1, -1}, {-1, -1}}, {{D, C}, {-1, -1}}},
        {{{A, B}, {C, B}}, {{C, B}, {-1, -1}}, {{B, C}, {D, C}}},
    };
    int count = 0;
    for (int k = 0; k < 2; ++k) {
        if (kTable[col][row][k][0] < 0) continue;
        sides[count][0] = kTable[col][row][k][0];
        sides[count][1] = kTable[col][row][k][1];
        ++count;
    }
    if (count > 0) return count;
    // No side faces the target: the nearest corner, mapped to itself.
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (path::TileDistance(objVertexPosArray[i], t) < path::TileDistance(objVertexPosArray[best], t)) best = i;
    sides[0][0] = sides[0][1] = best;
    return 1;
}

bool PathFinder2::GetHitNearPos(const glm::vec3& p, const glm::vec3& t, glm::vec3& out) const {
    const path::Corners& c = objVertexPosArray;
    // A corner belongs to two sides, so it is tested first and NearCornerStep makes the choice
    // there.
    const EVertexIndex v = path::CornerAt(c, p, path::kOnPathRange);
    if (v != EVertexIndex::None) {
        out = path::NearCornerStep(c, static_cast<int>(v) - 1, t);
        return true;
    }
    for (int side = 0; side < 4; ++side)
        if (path::IsPointInLineStrict(c[side], c[(side + 1) % 4], p, path::kOnPathRange)) {
            out = path::NearSideEnd(c, side, t);
            return true;
        }
    // Nothing was written to out; the caller tests the result before reading it.
    return false;
}

}  // namespace GameEx
