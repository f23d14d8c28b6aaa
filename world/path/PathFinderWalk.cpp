// The walks of PathFinder, step by step as their contract gives them. Each level of the walk
// keeps its own hits, so a deeper cast never overwrites the hits its caller is still reading.
#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "world/path/PathFinder.h"

namespace GameEx {

namespace {
engine::SceneObject* HitObject(const physics2d::RaycastHit2D& h) { return h.sceneObject(); }
// Dereferences the hit's object, so it may be asked only about entries below the count a cast
// returned.
bool IsObstacle(const physics2d::RaycastHit2D& h) { return HitObject(h)->CompareTag(path::kObstacleTag); }
glm::vec3 Flat(const glm::vec2& p) { return {p.x, p.y, 0.0f}; }
constexpr const char* kCapped = "PathFinder: the walk stopped at its depth or way-point limit";
}  // namespace

// True once either limit is reached. Every level of both walks asks this before casting, which
// bounds the recursion; the flag keeps the warning to one line until it is cleared.
bool PathFinder::Capped(int depth, size_t points) {
    if (depth < kMaxDepth && points < kMaxPoints) return false;
    if (!capped) engine::Debug::LogWarning(kCapped);
    capped = true;
    return true;
}

// Casts straight to t, or along one axis only when ignoreQuadrant is false: from (1, 2) to (5, 7)
// the line ends at (5, 2) for Left or Right and at (1, 7) otherwise. The line's ends stay in
// mStartPos and mEndPos, and Walk reads the start back.
int PathFinder::Cast(const glm::vec3& s, const glm::vec3& t, bool ignoreQuadrant, physics2d::RaycastHit2D* hits,
                     int capacity) {
    mStartPos = {s.x, s.y};
    if (ignoreQuadrant) {
        mEndPos = {t.x, t.y};
    } else {
        const Orientation o = GetRaycastOrientation(s, t);
        mEndPos = (o == Orientation::Left || o == Orientation::Right) ? glm::vec2(t.x, s.y) : glm::vec2(s.x, t.y);
    }
    ++castCount;
    return physics2d::Physics2D::Linecast(mStartPos, mEndPos, TargetLayer, hits, capacity);
}

// Starts at depth 0; an unusable point leaves mFindPathList as it was.
void PathFinder::RaycastPath2(const glm::vec3& s, const glm::vec3& t, bool isIgnorQuadrant) {
    if (path::IsUsablePoint(s) && path::IsUsablePoint(t)) Walk(s, t, isIgnorQuadrant, 0);
}

// Reads the hits in order until one gives a new way point, then returns the walk from there, so
// the remaining hits of this cast are dropped. Hits that bring nothing new fall through to the
// next one. The flag passed down decides whether the next cast runs straight to t or along an
// axis.
void PathFinder::Walk(const glm::vec3& s, const glm::vec3& t, bool ignoreQuadrant, int depth) {
    if (Capped(depth, mFindPathList.size())) return;
    physics2d::RaycastHit2D hits[10];
    const int n = Cast(s, t, ignoreQuadrant, hits, 10);
    std::copy(hits, hits + n, raycastResultList);
    // No hit ends the walk with the target, also after an axis cast that stopped level with it.
    if (n == 0) return Add(t);
    const glm::vec3 start = Flat(mStartPos);
    engine::SceneObject* last = nullptr;
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* h = HitObject(hits[i]);
        const glm::vec3 q = Flat(hits[i].point);
        if (!IsObstacle(hits[i])) {
            // A first hit that is no obstacle is skipped when it lies on the cast's own start;
            // anywhere else it ends the walk with the target.
            if (i == 0) {
                if (path::IsEqualDeviation(q, start, path::kSamePointRange)) continue;
                return Add(t);
            }
            if (mFindPathList.empty()) return Add(t);
            if (OnPath(t)) return;
            // Behind other hits, a non-obstacle sends the walk on from the last way point. If that
            // is still s, the walk would begin again at the same point, so it stops.
            const glm::vec3 w = mFindPathList.back();
            if (path::IsEqualDeviation(w, s, path::kSamePointRange)) return;
            return Walk(w, t, true, depth + 1);
        }
        glm::vec3 p = q;
        // The hit is a corner of the footprint. A corner not yet on the path is added, and the
        // step along the footprint is taken only if it is strictly nearer: with the corner at tile
        // distance 5 and the step at 3, both are added and the walk goes on from the step.
        if (GetVertex(h, q, path::kOnPathRange) != EVertexIndex::None) {
            if (!OnPath(p)) {
                Add(p);
                const glm::vec3 nn = GetHitNearPos(h, q, t);
                if (path::TileDistance(nn, t) < path::TileDistance(p, t)) {
                    Add(nn);
                    p = nn;
                }
                return Walk(p, t, false, depth + 1);
            }
            // The corner is already on the path, so only the step can bring progress. A nearer one
            // that is known too, or one that is farther, ends the walk with the target.
            const glm::vec3 nn = GetHitNearPos(h, q, t);
            const float dn = path::TileDistance(nn, t), dp = path::TileDistance(p, t);
            if (dn < dp) {
                if (OnPath(nn)) return Add(t);
                Add(nn);
                return Walk(nn, t, true, depth + 1);
            }
            if (dn > dp) return Add(t);
            if (!OnPath(nn)) {
                Add(nn);
                return Walk(nn, t, false, depth + 1);
            }
            // Neither the corner nor the step is new here. The last hit closes the path; an
            // earlier one tries a second cast from the corner before the next hit is read.
            if (n == 1 || i == n - 1) return Add(t);
            // A deeper walk inside SideCast still reports Continue, so the path itself is checked
            // for the target before older hits are used.
            if (SideCast(p, last, t, depth) == SideResult::EndWalk || OnPath(t)) return;
            continue;
        }
        // From here the hit lies on a side between corners: the hit point goes in first, then the
        // step from it toward the target.
        if (!OnPath(p)) {
            Add(p);
            const glm::vec3 nn = GetHitNearPos(h, q, t);
            if (!OnPath(nn)) {
                Add(nn);
                return Walk(nn, t, false, depth + 1);
            }
            continue;
        }
        // The hit is known and belongs to another obstacle than the one remembered. `last` changes
        // before the step is tested, so that a following hit is compared with this obstacle.
        if (last && last != h) {
            const glm::vec3 nn = GetHitNearPos(h, q, t);
            last = h;
            if (!OnPath(nn)) {
                Add(nn);
                return Walk(nn, t, true, depth + 1);
            }
            continue;
        }
        last = h;
    }
}

// Casts straight from the known corner p to t and handles the hits much as Walk does. EndWalk
// comes only from a non-obstacle away from p, after the target was added; in all other cases the
// caller goes on.
PathFinder::SideResult PathFinder::SideCast(const glm::vec3& p, engine::SceneObject* last, const glm::vec3& t,
                                            int depth) {
    const Orientation o = GetRaycastOrientation(p, t);
    mEndPos = (o == Orientation::Left || o == Orientation::Right) ? glm::vec2(t.x, p.y) : glm::vec2(p.x, t.y);
    physics2d::RaycastHit2D side[5];
    ++castCount;
    const int n = physics2d::Physics2D::Linecast({p.x, p.y}, {t.x, t.y}, TargetLayer, side, 5);
    engine::SceneObject* m = nullptr;
    for (int j = 0; j < n; ++j) {
        engine::SceneObject* g = HitObject(side[j]);
        const glm::vec3 r = Flat(side[j].point);
        if (!IsObstacle(side[j])) {
            if (!path::IsEqualDeviation(r, p, path::kSamePointRange)) {
                Add(t);
                return SideResult::EndWalk;
            }
            continue;
        }
        if (!OnPath(r)) {
            Add(r);
            const glm::vec3 nn = GetHitNearPos(g, r, t);
            if (!OnPath(nn)) {
                Add(nn);
                Walk(nn, t, true, depth + 1);
                return SideResult::Continue;
            }
            continue;
        }
        if (m && m != g) {
            // `m` is the previous known obstacle of this cast, `last` the one Walk remembered.
            // When they are the same and g is another, the step follows the footprint of `last`;
            // otherwise that of g.
            const glm::vec3 nn = (last && last != g && m == last) ? GetHitNearPos(last, r, t) : GetHitNearPos(g, r, t);
            m = g;
            if (!OnPath(nn)) {
                Add(nn);
                Walk(nn, t, true, depth + 1);
                return SideResult::Continue;
            }
            continue;
        }
        m = g;
    }
    return SideResult::Continue;
}

// Works on the caller's list and only appends to it; an unusable point adds nothing.
void PathFinder::RaycastPath(const glm::vec3& s, const glm::vec3& t, std::vector<glm::vec3>& list,
                             bool isIgnorQuadrant) {
    if (path::IsUsablePoint(s) && path::IsUsablePoint(t)) Variant(s, t, list, isIgnorQuadrant, 0);
}

// Deeper levels always cast straight to t, so only the first cast can follow an axis. The
// way-point limit counts the caller's list, including points it held beforehand.
void PathFinder::Variant(const glm::vec3& s, const glm::vec3& t, std::vector<glm::vec3>& list, bool ignoreQuadrant,
                         int depth) {
    if (Capped(depth, list.size())) return;
    physics2d::RaycastHit2D hits[10];
    const int n = Cast(s, t, ignoreQuadrant, hits, 10);
    if (n == 0) return list.push_back(t);
    engine::SceneObject* h = HitObject(hits[0]);
    // Only the target's marker completes the path here; any other non-obstacle in front ends the
    // walk without adding t.
    if (!IsObstacle(hits[0])) {
        if (h->CompareTag(path::kTargetPosTag)) list.push_back(t);
        return;
    }
    // The nearest hit is tried first, then the step from it; whichever is new restarts the walk
    // from there. The loop over all hits runs only when both are already on the list.
    const glm::vec3 p = Flat(hits[0].point);
    if (!path::OnPath(list, p)) {
        list.push_back(p);
        return Variant(p, t, list, true, depth + 1);
    }
    const glm::vec3 nn = GetHitNearPos(h, p, t);
    if (!path::OnPath(list, nn)) {
        list.push_back(nn);
        return Variant(nn, t, list, true, depth + 1);
    }
    if (n == 1) return list.push_back(t);
    bool anyObstacle = false;
    for (int k = 0; k < n; ++k) {
        if (!IsObstacle(hits[k])) continue;
        anyObstacle = true;
        engine::SceneObject* g = HitObject(hits[k]);
        const glm::vec3 r = Flat(hits[k].point);
        // At a corner the loop goes on if the deeper walk did not reach t, whereas a new step from
        // a side hit below returns at once.
        if (GetVertex(g, r, path::kOnPathRange) != EVertexIndex::None) {
            const glm::vec3 near = GetHitNearPos(g, r, t);
            if (!path::OnPath(list, near)) {
                list.push_back(near);
                Variant(near, t, list, true, depth + 1);
                // A deeper walk that reached the target ends this one.
                if (path::OnPath(list, t)) return;
            }
            continue;
        }
        if (!path::OnPath(list, r)) list.push_back(r);
        const glm::vec3 near = GetHitNearPos(g, r, t);
        if (!path::OnPath(list, near)) {
            list.push_back(near);
            return Variant(near, t, list, true, depth + 1);
        }
    }
    if (!anyObstacle) list.push_back(t);
}

}  // namespace GameEx
