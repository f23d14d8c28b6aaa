/*
 * Converts between tile and world coordinates of the diamond grid and finds which cells a
 * world-space polygon covers. CalculatePolygonTiles lists the cells of a bounding box in tile
 * space, then keeps those with a sample point that, taken back to world space, passes
 * IsPointInPolygon. The other functions look up building footprints, group cells into blocks, make
 * identifiers and test a point against a box.
 */
#include "framework/script/GameExUtility.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "world/grid/BuildingData.h"

namespace GameEx {

namespace {
constexpr const char* kNoTransform = "Failed to obtain information.";

// Where a cell is tried, in tile units from its corner; the first hit decides.
constexpr float kSamples[9][2] = {{0.0f, 0.0f},  {0.99f, 0.0f}, {0.99f, 0.99f}, {0.0f, 0.99f}, {0.5f, 0.5f},
                                  {0.5f, 0.0f},  {0.99f, 0.5f}, {0.5f, 0.99f},  {0.0f, 0.5f}};
}  // namespace

glm::vec3 GameExUtility::TilePos2WorldPos(const glm::vec3& tile) {
    const float x = (tile.x - tile.y) * 0.5f * tileW + offsetX;
    const float y = (tile.x + tile.y) * 0.5f * tileH + offsetY;
    return {x, y, 0.0f};
}

glm::vec3 GameExUtility::WorldPos2TilePos(const glm::vec3& world, bool isInteger) {
    // Inverse of TilePos2WorldPos: 8 is 1 / tileH and 4 is 1 / tileW, with both offsets zero, so a
    // change to those constants must be carried over here and in WorldPos2TilePos_Floor. Tile (3,
    // 1) maps to world (0.25, 0.25), and back to 2 + 1 = 3 and 2 - 1 = 1.
    float tx = 8.0f * world.y + 4.0f * world.x;
    float ty = 8.0f * world.y - 4.0f * world.x;
    if (isInteger) {
        tx = static_cast<float>(static_cast<int32_t>(tx));
        ty = static_cast<float>(static_cast<int32_t>(ty));
    }
    return {tx, ty, 0.0f};
}

glm::vec3 GameExUtility::WorldPos2TilePos_Floor(const glm::vec3& world, bool isInteger) {
    float tx = 8.0f * world.y + 4.0f * world.x;
    float ty = 8.0f * world.y - 4.0f * world.x;
    if (isInteger) {
        // Flooring before the cast matters below zero: -0.5 becomes cell -1, where the plain cast
        // in WorldPos2TilePos gives 0.
        tx = static_cast<float>(static_cast<int32_t>(std::floor(tx)));
        ty = static_cast<float>(static_cast<int32_t>(std::floor(ty)));
    }
    return {tx, ty, 0.0f};
}

GameExUtility::FloorAreaStruct GameExUtility::GetFloorArea(engine::SceneObject* building) {
    if (!building) {
        engine::Debug::LogError(kNoTransform);
        return {};
    }
    BuildingData* data = BuildingData::Instance();
    return {data->GetBuildingOriginIndex(building), data->GetBuildingCellNum(building)};
}

std::vector<glm::ivec3> GameExUtility::CalculatePolygonTiles(const std::vector<glm::vec3>& vertices) {
    return CalculateIndexInPolygon(CalculateIndexInBounds(vertices), vertices);
}

std::vector<glm::ivec3> GameExUtility::CalculateIndexInBounds(const std::vector<glm::vec3>& vertices) {
    std::vector<glm::ivec3> cells;
    if (vertices.empty()) return cells;
    const glm::vec3 first = WorldPos2TilePos_Floor(vertices[0], true);
    // The box runs along the tile axes, which are diagonal in world space, and includes both ends:
    // vertices in cells (0, 0) and (2, 1) yield 3 x 2 = 6 cells.
    int minX = static_cast<int>(first.x), maxX = minX, minY = static_cast<int>(first.y), maxY = minY;
    for (auto& v : vertices) {
        const glm::vec3 t = WorldPos2TilePos_Floor(v, true);
        minX = std::min(minX, static_cast<int>(t.x));
        maxX = std::max(maxX, static_cast<int>(t.x));
        minY = std::min(minY, static_cast<int>(t.y));
        maxY = std::max(maxY, static_cast<int>(t.y));
    }
    for (int i = minX; i <= maxX; ++i)
        for (int j = minY; j <= maxY; ++j) cells.emplace_back(i, j, 0);
    return cells;
}

std::vector<glm::ivec3> GameExUtility::CalculateIndexInPolygon(const std::vector<glm::ivec3>& cells,
                                                               const std::vector<glm::vec3>& vertices) {
    std::vector<glm::ivec3> inside;
    for (auto& c : cells) {
        for (auto& s : kSamples) {
            const glm::vec3 tile(static_cast<float>(c.x) + s[0], static_cast<float>(c.y) + s[1], 0.0f);
            if (IsPointInPolygon(TilePos2WorldPos(tile), vertices)) {
                inside.push_back(c);
                // Stopping at the first hit keeps a cell from being added twice.
                break;
            }
        }
    }
    return inside;
}

bool GameExUtility::IsPointInPolygon(const glm::vec3& point, const std::vector<glm::vec3>& vertices) {
    if (vertices.empty()) return false;
    bool inside = false;
    const float x = point.x, y = point.y;
    for (size_t k = 0; k < vertices.size(); ++k) {
        const glm::vec3& a = vertices[k];
        const glm::vec3& b = vertices[(k + 1) % vertices.size()];
        // One end of the range is open, so where the outline passes through a vertex only one of
        // its two edges counts. A horizontal edge never spans, which keeps the divisor below from
        // being zero.
        const bool spans = (y >= a.y && y < b.y) || (y < a.y && y >= b.y);
        // Flips for each edge crossed to the right of the point: the edge from (0, 0) to (2, 2) is
        // met at x = 1 when y = 1, so x = 0.5 flips and x = 1.5 does not.
        if (spans && x < a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

glm::ivec3 GameExUtility::CellToCloudBlock(const glm::ivec3& cell) {
    // Floor, not integer division: cell -1 gives -0.25 and so block -1, whose cells BlockToCell
    // lists as -4 to -1, while -1 / 4 would give 0.
    return {static_cast<int>(std::floor(static_cast<float>(cell.x) * 0.25f)),
            static_cast<int>(std::floor(static_cast<float>(cell.y) * 0.25f)), 0};
}

std::vector<glm::ivec3> GameExUtility::BlockToCell(const glm::ivec3& block) {
    std::vector<glm::ivec3> cells;
    cells.reserve(16);
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) cells.emplace_back(4 * block.x + a, 4 * block.y + b, 0);
    return cells;
}

std::string GameExUtility::CreateGUID() {
    static std::random_device device;
    // Static, so it is seeded once and later calls continue the same sequence.
    static std::mt19937_64 rng(((static_cast<uint64_t>(device()) << 32) ^ device()));
    std::uniform_int_distribution<uint32_t> byte(0, 255);
    uint8_t b[16];
    for (auto& v : b) v = static_cast<uint8_t>(byte(rng));
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // a random (version 4) identifier
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (auto v : b) {
        out.push_back(hex[v >> 4]);
        out.push_back(hex[v & 0x0F]);
    }
    return out;
}

// Tests the upright box spanned by the two ends, borders included, not the line itself: (1, 3)
// passes for the ends (0, 0) and (4, 4).
bool GameExUtility::IsPointInLine(const glm::vec3& start, const glm::vec3& end, const glm::vec3& point) {
    return point.x >= std::min(start.x, end.x) && point.x <= std::max(start.x, end.x) &&
           point.y >= std::min(start.y, end.y) && point.y <= std::max(start.y, end.y);
}

}  // namespace GameEx
