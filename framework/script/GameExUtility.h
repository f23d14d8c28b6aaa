#pragma once
// Functions that the scripts call, and the geometry of the map's diamond grid: tile and world
// coordinates, the cells a polygon covers, cloud blocks of 4 x 4 cells, building footprints.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Application.h"
#include "platform/core/OrderedMap.h"
#include "platform/lua/LuaRef.h"

namespace engine {
class Camera;
class CameraStageComponent;
class FramingBody;
class SceneObject;
class VideoClip;
class VirtualCamera;
}  // namespace engine

namespace ui {
class RectTransform;
class Tween;
}  // namespace ui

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

    // ---- Lua tables ----
    // A new empty table of the Lua host's environment; nil while the host has none.
    static lua::LuaRef CreateLuaTable();
    // The elements under the text keys "0", "1", "2", ... (a counter from 0, not Lua's 1..n).
    static engine::OrderedMap<std::string, lua::LuaRef> ToLuaTable(const std::vector<lua::LuaRef>& objs);
    // The characters of a UTF-8 text, 1..n, each a text of its own (a character beyond 16 bits
    // stays whole; a byte that starts no character is one of its own); empty for an empty text.
    static std::vector<std::string> String2Char(const std::string& text);
    // `count` zero vectors, for the scripts' out-arrays.
    static std::vector<glm::vec3> CreateVector3Array(int count);

    // ---- Tweens ----
    // Stops the tween where it is, without completing it.
    static void KillTween(const std::shared_ptr<ui::Tween>& tween);

    // ---- The server clock ----
    // The server's time in seconds as last given, and the real time since start it was given at.
    static inline double ServerTime = 0.0;
    static inline double ValidStartGameTime = 0.0;
    static void SyncServerTime(int64_t time);
    // The server clock moved on by real time, whatever the game clock's scale or pause.
    static double GetServerTime();
    // Seconds from 1970-01-01 08:00:00 to the date and time, which is thus read as UTC+8.
    // Throws std::out_of_range for a date or time that does not exist.
    static double GetTimestamp(int year, int month, int day, int hour, int minute, int second);

    // ---- UI and scene ----
    // False with (0, 0) unless both the rectangle and the camera are given.
    static bool ScreenPointToUILocalPoint(ui::RectTransform* rect, float x, float y, engine::Camera* cam,
                                          glm::vec2& localPoint);
    // Four zero vectors for a null rectangle.
    static std::vector<glm::vec3> GetUIRectWorldCorners(ui::RectTransform* rect);
    // The clone, after an info line with the hierarchy of the source and one of the clone: after
    // the name, one line per object depth first, "--" per depth step, name, component types.
    static engine::SceneObject* CloneSceneObject(engine::SceneObject* target);
    // From the application's built-in resources; null when absent.
    static std::shared_ptr<engine::VideoClip> LoadVideoClip(const std::string& path);
    // Kept for the scripts that still call it; GameUtility::Clipboard puts text on the clipboard.
    static void CopyToClipborad(const std::string& text);

    // ---- Camera framing ----
    static engine::CameraStageComponent* GetCameraBodyStage(engine::VirtualCamera* camera);
    static engine::FramingBody* AddCameraFramingBody(engine::VirtualCamera* camera);
    // Removes every pipeline component of the given component's type; the camera rebuilds its
    // pipeline after each. A camera without a pipeline is left alone.
    static void DestroyCameraStageComponent(engine::VirtualCamera* camera, engine::CameraStageComponent* component);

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
