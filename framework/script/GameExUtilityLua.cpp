/*
 * Publishes GameExUtility to Lua as the class GameEx.GameExUtility, together with the footprint
 * struct that GetFloorArea returns. Functions whose C++ signature suits a script are bound by
 * pointer; an out-parameter or a text that may be nil goes through a wrapper. Constants are read
 * through generated getters, while the two server-clock values, which change at run time, are
 * bound by address. The quoted names are what scripts see, so a rename in C++ must leave the
 * strings as they are.
 */
#include <optional>
#include <string>

#include "framework/script/GameExUtility.h"
#include "platform/assets/VideoClip.h"
#include "platform/camera/FramingBody.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/Tween.h"

namespace {
using GameEx::GameExUtility;
using Floor = GameExUtility::FloorAreaStruct;

// Read-only constants of the grid, as the scripts see them.
template <const float* V>
float Constant() {
    // V is fixed at compile time, so each constant gets a plain function of its own that takes no
    // arguments, the same shape as CellScale and CellSpriteSize. That lets constants and computed
    // values be registered alike.
    return *V;
}

// The converted point comes back as a second result, after whether it could be converted.
std::tuple<bool, glm::vec2> ScreenPointToUILocalPoint(ui::RectTransform* rect, float x, float y, engine::Camera* cam) {
    // Lua has no reference parameters, so the point is received here and returned by value. It is
    // (0, 0) when the rectangle or the camera is null, but (0, 0) can also be a real position, so
    // scripts must test the flag first.
    glm::vec2 local(0.0f);
    const bool ok = GameExUtility::ScreenPointToUILocalPoint(rect, x, y, cam, local);
    return {ok, local};
}
}  // namespace

void BindGameExUtility(lua::Module& m) {
    // One made by a script starts with zeros in both fields, equal to what GetFloorArea returns
    // for a null building; a cell count of (0, 0) is therefore how a script can tell that there
    // was no building.
    m.Class<Floor>("GameEx.GameExUtility.FloorAreaStruct")
        .Constructor<>()
        .Property("buildingOriginIndex", &Floor::buildingOriginIndex)
        .Property("buildingCellNum", &Floor::buildingCellNum);
    m.Class<GameExUtility>("GameEx.GameExUtility")
        .StaticProperty("ConstZ", &Constant<&GameExUtility::ConstZ>)
        .StaticProperty("ReciprocalConstZ", &Constant<&GameExUtility::ReciprocalConstZ>)
        .StaticProperty("ConstX", &Constant<&GameExUtility::ConstX>)
        .StaticProperty("StandardCellW", &Constant<&GameExUtility::StandardCellW>)
        .StaticProperty("StandardCellH", &Constant<&GameExUtility::StandardCellH>)
        .StaticProperty("StandardCellSpriteSize", &Constant<&GameExUtility::StandardCellSpriteSize>)
        .StaticProperty("tileW", &Constant<&GameExUtility::tileW>)
        .StaticProperty("tileH", &Constant<&GameExUtility::tileH>)
        .StaticProperty("offsetX", &Constant<&GameExUtility::offsetX>)
        .StaticProperty("offsetY", &Constant<&GameExUtility::offsetY>)
        .StaticProperty("CellScale", &GameExUtility::CellScale)
        .StaticProperty("CellSpriteSize", &GameExUtility::CellSpriteSize)
        .Static("QuitGame", &GameExUtility::QuitGame)
        .Static("TilePos2WorldPos", &GameExUtility::TilePos2WorldPos)
        .Static("WorldPos2TilePos", &GameExUtility::WorldPos2TilePos)
        .Static("WorldPos2TilePos_Floor", &GameExUtility::WorldPos2TilePos_Floor)
        .Static("GetFloorArea", &GameExUtility::GetFloorArea)
        .Static("CalculatePolygonTiles", &GameExUtility::CalculatePolygonTiles)
        .Static("CalculateIndexInBounds", &GameExUtility::CalculateIndexInBounds)
        .Static("CalculateIndexInPolygon", &GameExUtility::CalculateIndexInPolygon)
        .Static("IsPointInPolygon", &GameExUtility::IsPointInPolygon)
        .Static("CellToCloudBlock", &GameExUtility::CellToCloudBlock)
        .Static("BlockToCell", &GameExUtility::BlockToCell)
        .Static("GetLayerMask", &GameExUtility::GetLayerMask)
        .Static("CreateGUID", &GameExUtility::CreateGUID)
        .Static("IsPointInLine", &GameExUtility::IsPointInLine)
        .Static("CreateLuaTable", &GameExUtility::CreateLuaTable)
        .Static("ToLuaTable", &GameExUtility::ToLuaTable)
        .Static("String2Char",
                [](const std::optional<std::string>& text) { return GameExUtility::String2Char(text.value_or("")); })
        .Static("CreateVector3Array", &GameExUtility::CreateVector3Array)
        .Static("KillTween", &GameExUtility::KillTween)
        .StaticProperty("ServerTime", &GameExUtility::ServerTime)
        .StaticProperty("ValidStartGameTime", &GameExUtility::ValidStartGameTime)
        .Static("SyncServerTime", &GameExUtility::SyncServerTime)
        .Static("GetServerTime", &GameExUtility::GetServerTime)
        .Static("GetTimestamp", &GameExUtility::GetTimestamp)
        .Static("ScreenPointToUILocalPoint", &ScreenPointToUILocalPoint)
        .Static("GetUIRectWorldCorners", &GameExUtility::GetUIRectWorldCorners)
        .Static("CloneSceneObject", &GameExUtility::CloneSceneObject)
        .Static("LoadVideoClip",
                [](const std::optional<std::string>& path) {
                    // A nil path yields an empty pointer without a resource lookup, whereas
                    // String2Char and CopyToClipborad turn nil into an empty text and still make
                    // their call.
                    return path ? GameExUtility::LoadVideoClip(*path) : nullptr;
                })
        .Static("CopyToClipborad",
                [](const std::optional<std::string>& text) { GameExUtility::CopyToClipborad(text.value_or("")); })
        .Static("GetCameraBodyStage", &GameExUtility::GetCameraBodyStage)
        .Static("AddCameraFramingBody", &GameExUtility::AddCameraFramingBody)
        .Static("DestroyCameraStageComponent", &GameExUtility::DestroyCameraStageComponent);
}
