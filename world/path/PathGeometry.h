#pragma once
// Geometry that both path finders share: point tests within a range, distances between tile
// coordinates, the four corners of an obstacle's footprint and the step from a hit toward the
// target along that footprint.
#include <array>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace GameEx {

enum class EVertexIndex { None = 0, Vertex1 = 1, Vertex2 = 2, Vertex3 = 3, Vertex4 = 4 };

namespace path {

constexpr const char* kObstacleTag = "ObjObstruct";
constexpr const char* kTargetPosTag = "TargetPos";
constexpr float kOnPathRange = 0.005f;
constexpr float kSamePointRange = 0.00001f;

// Corners A, B, C, D: origin, origin + x size, origin + both sizes, origin + y size.
using Corners = std::array<glm::vec3, 4>;

// x and y each differ by at most r (z ignored).
bool IsEqualDeviation(const glm::vec3& a, const glm::vec3& b, float r);
// Between the unrounded tile coordinates of two world points.
float TileDistance(const glm::vec3& a, const glm::vec3& b);
// p2 when p1 is farther from the target than p2, else p1.
glm::vec3 GetNearPointByTargetPos(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& target);

// The footprint of an obstacle: its parent's child "CellPoint" gives the origin tile (its
// unrounded tile coordinates rounded half to even), the obstacle's local scale x and y the size.
// False without a parent or "CellPoint".
bool FootprintCorners(const engine::SceneObject* obstacle, Corners& out);
// The tile coordinates of the origin and the size (x, y), for the facing-side table.
bool FootprintTiles(const engine::SceneObject* obstacle, glm::vec2& origin, glm::vec2& size);

// The first corner equal to p within r, else None.
EVertexIndex CornerAt(const Corners& c, const glm::vec3& p, float r);
// From corner i (0..3): the nearer to t of it and its first neighbour, and of it and its second,
// then the nearer of those two; ties keep the corner.
glm::vec3 NearCornerStep(const Corners& c, int i, const glm::vec3& t);
// The nearer to t of the two ends of side i (A-B, B-C, C-D, D-A); ties keep the first end.
glm::vec3 NearSideEnd(const Corners& c, int side, const glm::vec3& t);

// p projects strictly inside the segment s-e and lies within r of its line (x and y).
bool IsPointInLineStrict(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p, float r);
// Distance of p from the segment s-e in x and y.
float DistanceToSegment(const glm::vec3& s, const glm::vec3& e, const glm::vec3& p);

// Script-given points must be finite and within the map's reach before any conversion.
bool IsUsablePoint(const glm::vec3& p);

}  // namespace path
}  // namespace GameEx
