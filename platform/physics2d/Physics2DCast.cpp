// Line casts, circle overlaps and point queries: candidates from the physics world's broad
// phase, then the exact shape tests of Shape2D.
#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Shape2D.h"

namespace physics2d {

namespace {

ShapeView ViewOf(const PhysicsWorld2D::Entry& e) { return {e.kind, e.outline.data(), e.outline.size(), e.radius}; }

// These queries take only a layer mask, so the filter built here lets trigger colliders count as
// well.
ContactFilter2D MaskFilter(int32_t layerMask) {
    ContactFilter2D f;
    f.SetLayerMask(layerMask);
    f.useTriggers = true;
    return f;
}

// Entries near [lo, hi] whose collider is live and passes the filter.
template <typename Visit>
void ForCandidates(glm::vec2 lo, glm::vec2 hi, const ContactFilter2D& filter, Visit&& visit) {
    // The margin grows with the coordinates, so rounding cannot drop a shape that only touches the
    // box. For lo = hi = (100, 0) it is about 0.002 in x and 0.000001 in y. Extra candidates do no
    // harm, because each visitor runs the exact shape test.
    const glm::vec2 margin = (glm::abs(lo) + glm::abs(hi)) * 1.0e-5f + glm::vec2(1.0e-6f);
    for (const PhysicsWorld2D::Entry* e : PhysicsWorld2D::Instance().Candidates(lo - margin, hi + margin)) {
        Collider2D& c = *e->collider;
        // A collider can still be registered after its own or its object's destruction has begun;
        // such entries must not be reported.
        if (c.IsDestroying() || c.sceneObject()->IsDestroying() || !Physics2D::Passes(c, filter)) continue;
        visit(*e);
    }
}

// Reused between casts to keep its capacity; the contents last only until the next Linecast.
std::vector<RaycastHit2D>& CastScratch() {
    static std::vector<RaycastHit2D> hits;
    return hits;
}

// Shared by OverlapCircle and OverlapPoint, which both have it cleared before filling it, so
// nothing may hold on to its contents across calls.
std::vector<Collider2D*>& ColliderScratch() {
    static std::vector<Collider2D*> hits;
    return hits;
}

// A negative capacity is treated as 0. With 5 hits and a capacity of 3, the first 3 are copied, so
// the list must be sorted beforehand.
int CopyOut(const std::vector<Collider2D*>& hits, Collider2D** results, int capacity) {
    const int count = std::clamp(static_cast<int>(hits.size()), 0, std::max(capacity, 0));
    std::copy_n(hits.begin(), count, results);
    return count;
}

}  // namespace

engine::SceneObject* RaycastHit2D::sceneObject() const { return collider ? collider->sceneObject() : nullptr; }

int Physics2D::Linecast(const glm::vec2& start, const glm::vec2& end, int32_t layerMask, RaycastHit2D* results,
                        int capacity) {
    // The sum is not finite as soon as one coordinate is NaN or infinite, so one check covers all
    // four.
    if (capacity <= 0 || !std::isfinite(start.x + start.y + end.x + end.y)) return 0;
    std::vector<RaycastHit2D>& hits = CastScratch();
    hits.clear();
    const float length = glm::length(end - start);
    ForCandidates(glm::min(start, end), glm::max(start, end), MaskFilter(layerMask),
                  [&](const PhysicsWorld2D::Entry& e) {
                      SegmentHit h;
                      if (!ShapeSegmentCast(ViewOf(e), start, end, h)) return;
                      RaycastHit2D r;
                      r.collider = e.collider;
                      r.fraction = h.fraction;
                      r.point = h.fraction == 0.0f ? start : start + (end - start) * h.fraction;
                      r.normal = h.normal;
                      // A segment of length 10 met at fraction 0.25 gives a distance of 2.5.
                      r.distance = length * h.fraction;
                      hits.push_back(r);
                  });
    // Scene order first, so that equal fractions keep it through the stable sort.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.collider->sceneObject() == b.collider->sceneObject()) return a.collider < b.collider;
        return engine::SceneObject::InSceneOrder(a.collider->sceneObject(), b.collider->sceneObject());
    });
    // Scene order A, B, C with fractions 0.5, 0.2, 0.5 becomes B, A, C.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    // The cut to capacity comes after sorting, so the nearest hits are the ones kept.
    const int count = std::min(capacity, static_cast<int>(hits.size()));
    std::copy_n(hits.begin(), count, results);
    return count;
}

int Physics2D::OverlapCircle(const glm::vec2& centre, float radius, int32_t layerMask, Collider2D** results,
                             int capacity) {
    // A radius of 0 is accepted and tests the centre alone; a negative one finds nothing.
    if (!std::isfinite(centre.x + centre.y + radius) || radius < 0.0f) return 0;
    std::vector<Collider2D*>& hits = ColliderScratch();
    hits.clear();
    ForCandidates(centre - glm::vec2(radius), centre + glm::vec2(radius), MaskFilter(layerMask),
                  [&](const PhysicsWorld2D::Entry& e) {
                      if (ShapeOverlapsCircle(ViewOf(e), centre, radius)) hits.push_back(e.collider);
                  });
    PhysicsWorld2D::SortInSceneOrder(hits);
    return CopyOut(hits, results, capacity);
}

int Physics2D::OverlapPointAll(const glm::vec2& point, int32_t layerMask, std::vector<Collider2D*>& results) {
    // Emptied before the check, so a point that is not finite leaves no old results behind.
    results.clear();
    if (!std::isfinite(point.x + point.y)) return 0;
    ForCandidates(point, point, MaskFilter(layerMask), [&](const PhysicsWorld2D::Entry& e) {
        if (ShapeContainsPoint(ViewOf(e), point)) results.push_back(e.collider);
    });
    PhysicsWorld2D::SortInSceneOrder(results);
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, int32_t layerMask) {
    std::vector<Collider2D*>& hits = ColliderScratch();
    // OverlapPointAll has sorted the list, so its front is the first collider in scene order.
    return OverlapPointAll(point, layerMask, hits) > 0 ? hits.front() : nullptr;
}

}  // namespace physics2d
