/*
 * Registers the building grid helper for the scripts, on top of what ComponentSingletonFace adds.
 * Init has an empty body, so calling it binds no callbacks; that is done by InitLuaCallbacks,
 * which is exposed as its own method.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/grid/BuildingData.h"

void BindBuildingData(lua::Module& m) {
    using GameEx::BuildingData;
    ComponentSingletonFace(m.Class<BuildingData>("GameEx.BuildingData"))
        .Method("InitLuaCallbacks", &BuildingData::InitLuaCallbacks)
        .Method("GetBuildingOriginIndex", &BuildingData::GetBuildingOriginIndex)
        .Method("SetBuildingOriginIndex", &BuildingData::SetBuildingOriginIndex)
        .Method("GetBuildingCellNum", &BuildingData::GetBuildingCellNum)
        .Method("CorrectPosition_StructuredV3", &BuildingData::CorrectPosition_StructuredV3)
        .Method("Init", &BuildingData::Init);
}
