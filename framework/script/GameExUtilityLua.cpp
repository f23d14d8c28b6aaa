#include "framework/script/GameExUtility.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"

namespace {
using GameEx::GameExUtility;
using Floor = GameExUtility::FloorAreaStruct;

// Read-only constants of the grid, as the scripts see them.
template <const float* V>
float Constant() {
    return *V;
}
}  // namespace

void BindGameExUtility(lua::Module& m) {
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
        .Static("IsPointInLine", &GameExUtility::IsPointInLine);
}
