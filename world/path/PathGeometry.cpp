/*
 * Implements the point tests and footprint arithmetic behind both path finders. An obstacle's
 * origin tile and size become four world corners in a fixed order, and the corner and side helpers
 * index into that order. Choices of the nearer point go through TileDistance, so "near" is
 * measured in tile coordinates, while the tolerance tests work in world units.
 */
#include "world/path/PathGeometry.h"

#include <cmath>

#include "framework/script/GameExUtility.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Shape2D.h"

namespace GameEx::path {

namespace {
// Far beyond any map, small enough that tile coordinates stay exact integers in 32-bit ints.
constexpr float kPointLimit = 1.0e6f;
}  // namespace

// The range is a box, not a circle: with r = 0.005, points 0.004 apart in both x and y are equal
// although their distance is about 0.0057.
bool IsEqualDeviation(const glm::vec3& a, const glm::vec3& b, float r) {
    return std::fabs(a.x - b.x) <= r && std::fabs(a.y - b.y) <= r;
}

float TileDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ta = GameExUtility::WorldPos2TilePos_Floor(a, false);
    const glm::vec3 tb = GameExUtility::WorldPos2TilePos_Floor(b, false);
    return glm::length(glm::vec2(ta.x - tb.x, ta.y - tb.y));
}

glm::vec3 GetNearPointByTargetPos(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& target) {
    return TileDistance(p1, target) > TileDistance(p2, target) ? p2 : p1;
}

bool FootprintTiles(const engine::SceneObject* obstacle, glm::vec2& origin, glm::vec2& size) {
    // Each link may be null, and a missing one leaves origin and size untouched.
    const engine::SceneObject* parent = obstacle ? obstacle->parent() : nullptr;
    const engine::SceneObject* cell = parent ? parent->FindChild("CellPoint") : nullptr;
    if (!cell) return false;
    const glm::vec3 tile = GameExUtility::WorldPos2TilePos(cell->transform().position(), false);
    origin = {engine::Mathf::Round(tile.x), engine::Mathf::Round(tile.y)};
    const glm::vec3 scale = obstacle->transform().localScale();
    size = {scale.x, scale.y};
    return true;
}

bool FootprintCorners(const engine::SceneObject* obstacle, Corners& out) {
    glm::vec2 o, s;
    if (!FootprintTiles(obstacle, o, s)) return false;
    // An origin of (3, 4) with size (2, 1) gives the tiles (3, 4), (5, 4), (5, 5), (3, 5).
    // NearSideEnd and the neighbour tables depend on this order around the footprint.
    out[0] = GameExUtility::TilePos2WorldPos({o.x, o.y, 0.0f});
    out[1] = GameExUtility::TilePos2WorldPos({o.x + s.x, o.y, 0.0f});
    out[2] = GameExUtility::TilePos2WorldPos({o.x + s.x, o.y + s.y, 0.0f});
    out[3] = GameExUtility::TilePos2WorldPos({o.x, o.y + s.y, 0.0f});
    return true;
}

EVertexIndex CornerAt(const Corners& c, const glm::vec3& p, float r) {
    // The enum keeps 0 for None, so index 0 becomes Vertex1.
    for (int i = 0; i < 4; ++i)
        if (IsEqualDeviation(c[static_cast<size_t>(i)], p, r)) return static_cast<EVertexIndex>(i + 1);
    return EVertexIndex::None;
}

glm::vec3 NearCornerStep(const Corners& c, int i, const glm::vec3& t) {
    const glm::vec3& v = c[static_cast<size_t>(i)];
    // Neighbours: A -> B, D; B -> A, C; C -> B, D; D -> C, A.
    static constexpr int kFirst[4] = {1, 0, 1, 2};
    static constexpr int kSecond[4] = {3, 2, 3, 0};
    // With the corner at distance 5 and its neighbours at 3 and 4, a and b are the neighbours and
    // the first wins. The result is never farther from t than the corner.
    const glm::vec3 a = GetNearPointByTargetPos(v, c[static_cast<size_t>(kFirst[i])], t);
    const glm::vec3 b = GetNearPointByTargetPos(v, c[static_cast<size_t>(kSecond[i])], t);
    return GetNearPointByTargetPos(a, b, t);
}

glm::vec3 NearSideEnd(const Corners& c, int side, const glm::vec3& t) {
    // The remainder closes the ring: side 3 runs from corner 3 back to corner 0.
    return GetNearPointByTargetPos(c[static_cast<size_t>(side)], c[static_cast<size_t>((side + 1) % 4)], t);
}

bool IsPointInLineStrict(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p, float r) {
    const glm::vec2 d(e.x - s.x, e.y - s.y), w(p.x - s.x, p.y - s.y);
    const float along = glm::dot(d, w), len2 = glm::dot(d, d);
    // Comparing with the squared length needs no root. A segment of zero length fails here too, so
    // the division below never meets zero.
    if (!(along > 0.0f && along < len2)) return false;
    // The cross product over the length is the distance from the line: d = (4, 0) and w = (1,
    // 0.003) give 0.012 / 4 = 0.003.
    return std::fabs(d.x * w.y - d.y * w.x) / std::sqrt(len2) <= r;
}

float DistanceToSegment(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p) {
    return physics2d::PointSegmentDistance2D({p.x, p.y}, {s.x, s.y}, {e.x, e.y});
}

bool IsUsablePoint(const glm::vec3& p) {
    // NaN and infinity fail the comparisons, so x and y need no separate finite test.
    return std::fabs(p.x) < kPointLimit && std::fabs(p.y) < kPointLimit && std::isfinite(p.z);
}

}  // namespace GameEx::path
