#pragma once
// Functions that the scripts call, and the geometry of the map's diamond grid: tile and world
// coordinates, the cells a polygon covers, cloud blocks of 4 x 4 cells, building footprints.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Application.h"

namespace engine {
class SceneObject;
}

namespace GameEx {

class GameExUtility {
public:
    // The footprint of a building: its origin cell in tile coordinates and its cells along x and y.
    struct FloorAreaStruct {
        glm::vec2 buildingOriginIndex{0.0f, 0.0f};
        glm::ivec2 buildingCellNum{0, 0};
    };

    static constexpr float ConstZ = 13.8f;
    static constexpr float ReciprocalConstZ = 0.0725f;
    static constexpr float ConstX = 0.001f;
    static constexpr float StandardCellW = 1.0f;
    static constexpr float StandardCellH = 0.5f;
    static constexpr float StandardCellSpriteSize = 0.7f;
    static constexpr float tileW = 0.25f;
    static constexpr float tileH = 0.125f;
    static constexpr float offsetX = 0.0f;
    static constexpr float offsetY = 0.0f;

    static float CellScale() { return 0.25f; }
    static float CellSpriteSize() { return CellScale() * StandardCellSpriteSize; }

    static void QuitGame() { engine::Application::Quit(); }

    static glm::vec3 TilePos2WorldPos(const glm::vec3& tile);
    // isInteger truncates each coordinate toward zero.
    static glm::vec3 WorldPos2TilePos(const glm::vec3& world, bool isInteger);
    // isInteger rounds each coordinate down, naming the cell that holds the point.
    static glm::vec3 WorldPos2TilePos_Floor(const glm::vec3& world, bool isInteger);

    static FloorAreaStruct GetFloorArea(engine::SceneObject* building);

    static std::vector<glm::ivec3> CalculatePolygonTiles(const std::vector<glm::vec3>& vertices);
    static std::vector<glm::ivec3> CalculateIndexInBounds(const std::vector<glm::vec3>& vertices);
    static std::vector<glm::ivec3> CalculateIndexInPolygon(const std::vector<glm::ivec3>& cells,
                                                           const std::vector<glm::vec3>& vertices);
    static bool IsPointInPolygon(const glm::vec3& point, const std::vector<glm::vec3>& vertices);

    static glm::ivec3 CellToCloudBlock(const glm::ivec3& cell);
    static std::vector<glm::ivec3> BlockToCell(const glm::ivec3& block);

    // Layers 9, 10, 14, 15 and 16: the layers that map objects live on.
    static int32_t GetLayerMask() { return 0x1C600; }
    static std::string CreateGUID();
    static bool IsPointInLine(const glm::vec3& start, const glm::vec3& end, const glm::vec3& point);
};

}  // namespace GameEx

// The start-up calls it from the global namespace.
using GameEx::GameExUtility;
