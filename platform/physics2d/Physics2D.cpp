/*
 * Answers overlap queries in two phases. A query builds its shape in world coordinates and hands
 * its bounding box to Collect, which fetches candidate entries from the physics world, applies the
 * filter and runs the exact test on the outline stored in each entry. The exact tests rest on a
 * few segment and point helpers, chosen by the entry's shape kind. Hits come back in scene order.
 */
#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace physics2d {

namespace {

// A view of an outline: the query's own shape lives on the stack, a collider's in its entry.
struct Outline {
    // Borrowed, so the view must not outlive the array or a change to it.
    const glm::vec2* p;
    size_t n;
    size_t size() const { return n; }
    const glm::vec2& operator[](size_t i) const { return p[i]; }
};

// Positive when b points counter-clockwise from a, negative when clockwise, zero when they are
// parallel.
float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Only a box check: the caller must already know that p is on the line through a and b.
bool OnSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsIntersect(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& q1, const glm::vec2& q2) {
    // Each value tells on which side of the other segment's line an end lies. For (0,0)-(2,2)
    // against (0,2)-(2,0) they are -4, 4, 4 and -4: opposite signs in both pairs, so the segments
    // cross.
    const float d1 = Cross(q2 - q1, p1 - q1), d2 = Cross(q2 - q1, p2 - q1);
    const float d3 = Cross(p2 - p1, q1 - p1), d4 = Cross(p2 - p1, q2 - p1);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // A zero means that an end lies on the other line, which covers touching ends and overlapping
    // collinear segments.
    return (d1 == 0 && OnSegment(p1, q1, q2)) || (d2 == 0 && OnSegment(p2, q1, q2)) ||
           (d3 == 0 && OnSegment(q1, p1, p2)) || (d4 == 0 && OnSegment(q2, p1, p2));
}

// Counts the edges that a ray from p toward positive x crosses; an odd count is inside, whichever
// way the outline winds.
bool Inside(const glm::vec2& p, const Outline& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 &a = poly[i], &b = poly[j];
        // Treating one end as inclusive counts a shared corner once. It also skips horizontal
        // edges, so the division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float PointSegmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping picks the nearer end when p lies beyond the segment: for p (5,4) and segment
    // (0,0)-(2,0), 10/4 becomes 1 and the distance is 5. A segment of no length counts as the
    // point a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float SegmentDistance(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& q1, const glm::vec2& q2) {
    if (SegmentsIntersect(p1, p2, q1, q2)) return 0.0f;
    // When segments do not meet, their shortest gap touches at least one of the four ends.
    return std::min({PointSegmentDistance(p1, q1, q2), PointSegmentDistance(p2, q1, q2),
                     PointSegmentDistance(q1, p1, p2), PointSegmentDistance(q2, p1, p2)});
}

bool PolygonsOverlap(const Outline& a, const Outline& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (SegmentsIntersect(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    // With no edges meeting, the outlines are either apart or one holds the other, so one corner
    // of each settles it.
    return Inside(a[0], b) || Inside(b[0], a);
}

// The points within radius of the segment from a to b.
struct Capsule {
    glm::vec2 a, b;
    float radius;
};

bool CapsuleOverlaps(const Capsule& c, const Outline& poly) {
    if (poly.size() < 3) return false;
    // Catches a capsule deep inside the polygon, too far from its edges for the distance test
    // below.
    if (Inside(c.a, poly)) return true;
    for (size_t j = 0; j < poly.size(); ++j)
        if (SegmentDistance(c.a, c.b, poly[j], poly[(j + 1) % poly.size()]) <= c.radius) return true;
    return false;
}

bool ShapeOverlapsCapsule(const PhysicsWorld2D::Entry& e, const Capsule& c) {
    if (e.kind == ShapeKind2D::Polygon) return CapsuleOverlaps(c, {e.outline.data(), e.outline.size()});
    if (e.outline.empty()) return false;
    // Two round shapes meet when the centre is no farther from the axis than both radii together:
    // radii 1 and 0.5 reach 1.5.
    if (e.kind == ShapeKind2D::Circle) return PointSegmentDistance(e.outline[0], c.a, c.b) <= c.radius + e.radius;
    // The chain is not closed, so the last point does not join the first, and a single point has
    // no segment to hit.
    for (size_t k = 0; k + 1 < e.outline.size(); ++k)
        if (SegmentDistance(c.a, c.b, e.outline[k], e.outline[k + 1]) <= c.radius) return true;
    return false;
}

glm::vec2 Rotate(const glm::vec2& v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = glm::radians(degrees), cs = std::cos(r), sn = std::sin(r);
    return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}

Outline View(const PhysicsWorld2D::Entry& e) { return {e.outline.data(), e.outline.size()}; }

// Circles and edge chains against a convex query polygon or a capsule.
bool ShapeOverlapsPolygon(const PhysicsWorld2D::Entry& e, const Outline& poly) {
    if (e.kind == ShapeKind2D::Polygon) return PolygonsOverlap(poly, View(e));
    if (e.outline.empty()) return false;
    // Settles a circle centred in the polygon and a chain that starts in it. Any other overlap has
    // to reach an edge, even a circle that surrounds the whole polygon.
    if (Inside(e.outline[0], poly)) return true;
    for (size_t j = 0; j < poly.size(); ++j) {
        const glm::vec2 &a = poly[j], &b = poly[(j + 1) % poly.size()];
        if (e.kind == ShapeKind2D::Circle && PointSegmentDistance(e.outline[0], a, b) <= e.radius) return true;
        if (e.kind == ShapeKind2D::Edge)
            for (size_t k = 0; k + 1 < e.outline.size(); ++k)
                if (SegmentsIntersect(a, b, e.outline[k], e.outline[k + 1])) return true;
    }
    return false;
}

// The broad phase looks a little beyond the query's box, so that a shape the exact test finds
// through rounding at the very edge is never left out.
void Widen(glm::vec2& lo, glm::vec2& hi) {
    // The margin grows with the coordinates, as float rounding does; the constant keeps it above
    // zero at the origin. For lo.x = -100 and hi.x = 100 it is about 0.002.
    const glm::vec2 margin = (glm::abs(lo) + glm::abs(hi)) * 1.0e-5f + glm::vec2(1.0e-6f);
    lo -= margin;
    hi += margin;
}

// Active, enabled colliders that pass the filter and whose entry `hit` accepts, in scene order.
template <typename Hit>
void Collect(glm::vec2 lo, glm::vec2 hi, const ContactFilter2D& filter, std::vector<Collider2D*>& out, Hit&& hit) {
    out.clear();
    Widen(lo, hi);
    for (const PhysicsWorld2D::Entry* e : PhysicsWorld2D::Instance().Candidates(lo, hi)) {
        Collider2D& c = *e->collider;
        if (c.IsDestroying() || c.sceneObject()->IsDestroying()) continue;
        // The cheap filter runs before the exact test.
        if (Physics2D::Passes(c, filter) && hit(*e)) out.push_back(&c);
    }
    PhysicsWorld2D::SortInSceneOrder(out);
}

// One vector shared by the capsule queries to reuse its capacity. The next query overwrites it, so
// hits are copied out before returning.
std::vector<Collider2D*>& Scratch() {
    static std::vector<Collider2D*> hits;
    return hits;
}

}  // namespace

bool Physics2D::Passes(const Collider2D& c, const ContactFilter2D& filter) {
    if (c.isTrigger && !filter.useTriggers) return false;
    // Without the mask, any layer number passes, even one outside 0 to 31.
    if (!filter.useLayerMask) return true;
    const int layer = c.sceneObject()->layer();
    // The range is checked before the shift, which is undefined for negative or too large counts.
    // Layer 3 tests the bit of value 8.
    return layer >= 0 && layer < 32 && (filter.layerMask & (int32_t{1} << layer)) != 0;
}

int Physics2D::OverlapBox(const glm::vec2& center, const glm::vec2& size, float angleDegrees,
                          const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    const glm::vec2 h = size * 0.5f;
    // The corners run round the box so that neighbours form its edges; the angle turns them about
    // the centre.
    const glm::vec2 corners[4] = {center + Rotate({-h.x, -h.y}, angleDegrees), center + Rotate({h.x, -h.y}, angleDegrees),
                                  center + Rotate({h.x, h.y}, angleDegrees), center + Rotate({-h.x, h.y}, angleDegrees)};
    const Outline box{corners, 4};
    // The search box must hold the turned corners: a 2 by 2 box at 45 degrees reaches about 1.41
    // each way.
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Collect(lo, hi, filter, results, [&](const PhysicsWorld2D::Entry& e) { return ShapeOverlapsPolygon(e, box); });
    return static_cast<int>(results.size());
}

int Physics2D::OverlapCapsule(const glm::vec2& center, const glm::vec2& size, CapsuleDirection2D direction,
                              float angleDegrees, int32_t layerMask, Collider2D** buffer, int capacity) {
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float radius = (vertical ? size.x : size.y) * 0.5f;
    // Half the length of the straight part. A vertical size of (1, 3) gives radius 0.5 and half 1;
    // (2, 1) would go negative, so it becomes a circle of radius 1.
    const float half = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - radius);
    const glm::vec2 axis = Rotate(vertical ? glm::vec2(0.0f, half) : glm::vec2(half, 0.0f), angleDegrees);
    const Capsule capsule{center - axis, center + axis, radius};
    ContactFilter2D filter;
    filter.SetLayerMask(layerMask);
    // There is no filter parameter here, so triggers are always reported.
    filter.useTriggers = true;
    const glm::vec2 reach(std::fabs(radius));
    std::vector<Collider2D*>& hits = Scratch();
    Collect(glm::min(capsule.a, capsule.b) - reach, glm::max(capsule.a, capsule.b) + reach, filter, hits,
            [&](const PhysicsWorld2D::Entry& e) { return ShapeOverlapsCapsule(e, capsule); });
    // Hits beyond the capacity are dropped, keeping the first in scene order, and the result
    // counts only those written. A negative capacity writes nothing and returns 0.
    const int count = std::min(capacity, static_cast<int>(hits.size()));
    for (int i = 0; i < count; ++i) buffer[i] = hits[static_cast<size_t>(i)];
    return std::max(count, 0);
}

}  // namespace physics2d
