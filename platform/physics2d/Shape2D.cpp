/*
 * Tests a world outline against a point, a circle or a segment. Polygons combine an even-odd test
 * with the distance to their sides, edge chains use the distance alone, and circles use their
 * first point and radius. The segment cast first asks whether its start already lies in or on the
 * shape, so the code after that deals only with starts outside. No state is kept between calls.
 */
#include "platform/physics2d/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace physics2d {

namespace {

// Zero when the vectors are parallel; otherwise the sign tells on which side of a the vector b
// lies, as in (1, 0) and (0, 1) giving 1.
float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Four points make four sides in a polygon but three in an open edge chain. Too few points, or a
// circle, give 0, so the callers' loops do not run.
size_t SegmentCount(const ShapeView& s) {
    if (s.kind == ShapeKind2D::Polygon) return s.n >= 3 ? s.n : 0;
    if (s.kind == ShapeKind2D::Edge) return s.n >= 2 ? s.n - 1 : 0;
    return 0;
}

void Segment(const ShapeView& s, size_t i, glm::vec2& a, glm::vec2& b) {
    a = s.p[i];
    // The wrap joins a polygon's last point to its first; for an edge chain SegmentCount stops
    // before that pair.
    b = s.p[(i + 1) % s.n];
}

// Counts the sides crossed by a ray from p towards +x; an odd number means inside. The outline
// must not be empty, as s.n - 1 would wrap around; callers check for three points first.
bool EvenOddInside(const ShapeView& s, const glm::vec2& p) {
    bool in = false;
    for (size_t i = 0, j = s.n - 1; i < s.n; j = i++) {
        const glm::vec2 &a = s.p[i], &b = s.p[j];
        // Strict on one end only, the height test counts a shared corner once and skips horizontal
        // sides, so the division by b.y - a.y never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float BoundaryDistance(const ShapeView& s, const glm::vec2& p) {
    // With no segments the result stays infinite, which fails the callers' comparison with a
    // finite limit.
    float best = INFINITY;
    glm::vec2 a, b;
    for (size_t i = 0; i < SegmentCount(s); ++i) {
        Segment(s, i, a, b);
        best = std::min(best, PointSegmentDistance2D(p, a, b));
    }
    return best;
}

// The first parameter along a + t d (t in [0, 1]) where the segment meets q1-q2.
bool SegmentSegment(const glm::vec2& a, const glm::vec2& d, const glm::vec2& q1, const glm::vec2& q2, float& t) {
    const glm::vec2 e = q2 - q1;
    const float den = Cross(d, e);
    const glm::vec2 w = q1 - a;
    if (den == 0.0f) {
        if (Cross(w, d) != 0.0f) return false;  // parallel, apart
        const float dd = glm::dot(d, d);
        // A cast without length meets nothing here; ShapeSegmentCast has already tested its start.
        if (dd == 0.0f) return false;
        // On one line, both ends are projected onto the cast: from (0, 0) along (4, 0), ends at x
        // = 1 and x = 3 give 0.25 and 0.75, so t is 0.25.
        const float t1 = glm::dot(q1 - a, d) / dd, t2 = glm::dot(q2 - a, d) / dd;
        const float lo = std::min(t1, t2), hi = std::max(t1, t2);
        if (hi < 0.0f || lo > 1.0f) return false;
        t = std::max(lo, 0.0f);
        return true;
    }
    // Solves a + tt d = q1 + u e. With a = (0, 0), d = (4, 0), q1 = (1, -1) and q2 = (1, 1), den
    // is 8, tt = 2 / 8 = 0.25 and u = 4 / 8 = 0.5.
    const float tt = Cross(w, e) / den, u = Cross(w, d) / den;
    if (tt < 0.0f || tt > 1.0f || u < 0.0f || u > 1.0f) return false;
    t = tt;
    return true;
}

// Normalizes n and flips it against the cast, so the winding of the outline does not affect the
// reported normal.
glm::vec2 Facing(glm::vec2 n, const glm::vec2& d) {
    const float len = glm::length(n);
    if (len == 0.0f) return n;
    n /= len;
    return glm::dot(n, d) > 0.0f ? -n : n;
}

// Normal for a cast that starts in or on the shape, where no side was crossed; zero when the cast
// has no length.
glm::vec2 Backwards(const glm::vec2& d) {
    const float len = glm::length(d);
    return len > 0.0f ? -d / len : glm::vec2(0.0f);
}

}  // namespace

float BoundaryTolerance(const glm::vec2& p) {
    return 2.0e-6f * (1.0f + std::max(std::fabs(p.x), std::fabs(p.y)));
}

float PointSegmentDistance2D(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment: for p = (5, 1) and (0, 0) to (4, 0), 20 /
    // 16 becomes 1, so the distance is measured to (4, 0). A segment of no length uses a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

bool ShapeContainsPoint(const ShapeView& s, const glm::vec2& p) {
    switch (s.kind) {
        case ShapeKind2D::Circle:
            return s.n >= 1 && glm::length(p - s.p[0]) <= s.radius + BoundaryTolerance(p);
        case ShapeKind2D::Edge:
            return BoundaryDistance(s, p) <= BoundaryTolerance(p);
        case ShapeKind2D::Polygon:
            // Even-odd can go either way for a point exactly on a side, so the boundary is tested
            // separately.
            return s.n >= 3 && (EvenOddInside(s, p) || BoundaryDistance(s, p) <= BoundaryTolerance(p));
    }
    return false;
}

bool ShapeOverlapsCircle(const ShapeView& s, const glm::vec2& centre, float radius) {
    switch (s.kind) {
        case ShapeKind2D::Circle:
            return s.n >= 1 && glm::length(centre - s.p[0]) <= s.radius + radius;
        case ShapeKind2D::Edge:
            return BoundaryDistance(s, centre) <= radius;
        case ShapeKind2D::Polygon:
            return s.n >= 3 && (EvenOddInside(s, centre) || BoundaryDistance(s, centre) <= radius);
    }
    return false;
}

bool ShapeSegmentCast(const ShapeView& s, const glm::vec2& a, const glm::vec2& b, SegmentHit& hit) {
    const glm::vec2 d = b - a;
    if (ShapeContainsPoint(s, a)) {
        hit.fraction = 0.0f;
        hit.normal = Backwards(d);
        return true;
    }
    if (s.kind == ShapeKind2D::Circle) {
        if (s.n < 1) return false;
        // |a + t d - c| = r, the smaller root in [0, 1].
        const glm::vec2 m = a - s.p[0];
        // B is half the usual linear term, so the factors 2 and 4 drop out. From (0, 0) to (10, 0)
        // against centre (5, 0) and radius 1: A = 100, B = -50, C = 24, disc = 100 and t = (50 -
        // 10) / 100 = 0.4.
        const float A = glm::dot(d, d), B = glm::dot(m, d), C = glm::dot(m, m) - s.radius * s.radius;
        if (A == 0.0f) return false;
        const float disc = B * B - A * C;
        if (disc < 0.0f) return false;
        const float t = (-B - std::sqrt(disc)) / A;
        if (t < 0.0f || t > 1.0f) return false;
        hit.fraction = t;
        hit.normal = Facing(a + d * t - s.p[0], d);
        return true;
    }
    bool found = false;
    glm::vec2 q1, q2;
    for (size_t i = 0; i < SegmentCount(s); ++i) {
        Segment(s, i, q1, q2);
        float t;
        // The strict comparison keeps the earlier side when two are met at the same t, as at a
        // shared corner.
        if (SegmentSegment(a, d, q1, q2, t) && (!found || t < hit.fraction)) {
            found = true;
            hit.fraction = t;
            const glm::vec2 e = q2 - q1;
            hit.normal = Facing(glm::vec2(-e.y, e.x), d);
        }
    }
    return found;
}

}  // namespace physics2d
