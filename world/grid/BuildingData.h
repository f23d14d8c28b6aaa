#pragma once
// The footprint of a building belongs to the scripts: its origin cell and cell counts are asked
// of Lua. Also snaps a building onto the grid by the marker at its footprint's origin corner.
#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "platform/lua/LuaCallback.h"

namespace lua {
class LuaEnv;
}

namespace GameEx {

class BuildingData : public ComponentSingleton<BuildingData> {
public:
    using LuaGetOriginIndex = lua::LuaCallback<glm::vec2(engine::SceneObject*)>;
    using LuaSetOriginIndex = lua::LuaCallback<void(engine::SceneObject*, glm::vec2)>;
    using LuaGetCellNum = lua::LuaCallback<glm::ivec2(engine::SceneObject*)>;

    void Init() override {}
    void Dispose() override {}
    void InitLuaCallbacks();

    glm::vec2 GetBuildingOriginIndex(engine::SceneObject* building) const;
    void SetBuildingOriginIndex(engine::SceneObject* building, const glm::vec2& origin) const;
    glm::ivec2 GetBuildingCellNum(engine::SceneObject* building) const;

    void CorrectPosition_StructuredV3(engine::SceneObject* building) const;

    lua::LuaEnv* luaenv = nullptr;
    LuaGetOriginIndex luaGetOriginIndex;
    LuaSetOriginIndex luaSetOriginIndex;
    LuaGetCellNum luaGetCellNum;
};

}  // namespace GameEx
