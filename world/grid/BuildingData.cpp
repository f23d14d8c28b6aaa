/*
 * Passes a building's origin cell and cell counts to and from Lua callbacks, and snaps a building
 * onto the tile grid. InitLuaCallbacks binds the callbacks that the accessors use, and the snap
 * stores its rounded cell through the same setter. It then moves the scene objects so that the
 * cell point sits on the grid and the building's origin on the cell point.
 */
#include "world/grid/BuildingData.h"

#include <cmath>

#include "framework/lua/LuaScriptManager.h"
#include "framework/script/GameExUtility.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"

namespace GameEx {

namespace {
constexpr const char* kNoCellPoint = "未找到子物体CellPoint";
constexpr const char* kNoModel = "CorrectPosition_StructuredV3: the building has no child Model";

void Move(engine::SceneObject* obj, const glm::vec3& by) {
    if (obj) obj->transform().SetPosition(obj->transform().position() + by);
}

void FlattenZ(engine::SceneObject* obj) {
    if (!obj) return;
    glm::vec3 p = obj->transform().position();
    p.z = 0.0f;
    obj->transform().SetPosition(p);
}
}  // namespace

void BuildingData::InitLuaCallbacks() {
    luaenv = LuaScriptManager::Instance()->GetLuaEnv();
    luaGetOriginIndex.Bind(luaenv, "GetOriginIndex");
    luaSetOriginIndex.Bind(luaenv, "SetOriginIndex");
    luaGetCellNum.Bind(luaenv, "GetCellNum");
}

// While a callback tests false, its getter answers zeros and the setter does nothing.
glm::vec2 BuildingData::GetBuildingOriginIndex(engine::SceneObject* building) const {
    return luaGetOriginIndex ? luaGetOriginIndex(building) : glm::vec2(0.0f, 0.0f);
}

void BuildingData::SetBuildingOriginIndex(engine::SceneObject* building, const glm::vec2& origin) const {
    if (luaSetOriginIndex) luaSetOriginIndex(building, origin);
}

glm::ivec2 BuildingData::GetBuildingCellNum(engine::SceneObject* building) const {
    return luaGetCellNum ? luaGetCellNum(building) : glm::ivec2(0, 0);
}

void BuildingData::CorrectPosition_StructuredV3(engine::SceneObject* building) const {
    if (!building) return;
    engine::SceneObject* model = building->FindChild("Model");
    engine::SceneObject* cellPoint = building->FindChild("Editor/CellPoint");
    engine::SceneObject* collider = building->FindChild("Editor/Collider");
    if (!cellPoint) {
        engine::Debug::LogWarning(kNoCellPoint);
        return;
    }
    // Checked before anything moves, so a half-built building is left as it was.
    if (!model) {
        engine::Debug::LogError(kNoModel);
        return;
    }

    const glm::vec3 tile = GameExUtility::WorldPos2TilePos(cellPoint->transform().position(), false);
    // A cell point at tile (3.4, 6.8) gives the origin cell (3, 7).
    const glm::vec2 origin(engine::Mathf::Round(tile.x), engine::Mathf::Round(tile.y));
    SetBuildingOriginIndex(building, origin);

    const glm::vec3 delta =
        GameExUtility::TilePos2WorldPos(glm::vec3(origin, 0.0f)) - cellPoint->transform().position();
    Move(model, delta);
    Move(cellPoint, delta);
    Move(collider, delta);

    // The building's own origin moves onto the cell point; its children keep their world places.
    const glm::vec3 shift = cellPoint->transform().position() - building->transform().position();
    // Moving the parent carries its children along, so each gets the opposite shift. With the
    // building at x 10 and the cell point at 12, the building goes to 12, and the cell point to 14
    // and back to 12.
    Move(building, shift);
    Move(model, -shift);
    Move(collider, -shift);
    Move(cellPoint, -shift);

    // The parent comes first, since changing its z also moves the children and would undo their
    // own flattening.
    FlattenZ(building);
    FlattenZ(model);
    FlattenZ(collider);
}

}  // namespace GameEx
