#pragma once
// Exact tests of one registered shape (a world outline of a kind, see ShapeKind2D) against
// points, circles and segments. No skin: shapes that only touch count as meeting, and a point
// counts as on a boundary within a tolerance of float rounding at its magnitude.
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/physics2d/Collider2D.h"

namespace physics2d {

struct ShapeView {
    ShapeKind2D kind = ShapeKind2D::Polygon;
    const glm::vec2* p = nullptr;
    size_t n = 0;
    float radius = 0.0f;
};

// How far from a boundary a point still counts as on it.
float BoundaryTolerance(const glm::vec2& p);

// Inside, or on the boundary (an edge chain has no inside).
bool ShapeContainsPoint(const ShapeView& s, const glm::vec2& p);
bool ShapeOverlapsCircle(const ShapeView& s, const glm::vec2& centre, float radius);

struct SegmentHit {
    float fraction = 0.0f;  // along a -> b, 0 when a is inside or on the boundary
    glm::vec2 normal{0.0f};
};
// Where the segment a -> b first meets the shape; false when it never does.
bool ShapeSegmentCast(const ShapeView& s, const glm::vec2& a, const glm::vec2& b, SegmentHit& hit);

float PointSegmentDistance2D(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b);

}  // namespace physics2d
