/*
 * Checks how a building's footprint is read from Lua and how a placed building is snapped to the
 * tile grid. Scripts define global functions, InitLuaCallbacks binds them, and GetFloorArea then
 * combines the origin and cell count they return. CorrectPosition_StructuredV3 goes the other way:
 * it rounds the tile under the CellPoint child, reports it through SetOriginIndex and moves the
 * building with its parts. The script side collects these reports in the told table, which the
 * tests read back.
 */
#include "world/grid/BuildingData.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/lua/LuaScriptManager.h"
#include "framework/script/GameExUtility.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostLuaTest.h"

namespace {

using GameEx::BuildingData;
using GameEx::GameExUtility;

class BuildingDataTest : public lktest::HostLuaTest {
protected:
    void SetUp() override {
        HostLuaTest::SetUp();
    }
    // A building with its drawn part, origin marker and optional collider.
    engine::SceneObject* Building(const glm::vec3& at, const glm::vec3& cellPointWorld, bool withCollider = true) {
        // The building is placed before its children exist; moving it later would carry them along
        // and spoil the positions given here. The depths of 2 and 1 added below let a test see
        // that snapping flattens z to 0.
        auto* b = engine::SceneObject::Create("Building");
        b->transform().SetPosition(at);
        auto* model = engine::SceneObject::Create("Model", b);
        model->transform().SetPosition(at + glm::vec3(0.0f, 0.5f, 2.0f));
        auto* editor = engine::SceneObject::Create("Editor", b);
        auto* cp = engine::SceneObject::Create("CellPoint", editor);
        cp->transform().SetPosition(cellPointWorld);
        if (withCollider) {
            auto* col = engine::SceneObject::Create("Collider", editor);
            col->transform().SetPosition(at + glm::vec3(0.25f, 0.0f, 1.0f));
        }
        return b;
    }
    static constexpr const char* kScripts = R"(
        told = {}
        function GetOriginIndex(t) return {x = 3.5, y = -2} end
        function SetOriginIndex(t, o) told[#told + 1] = t.name .. ':' .. o.x .. ',' .. o.y end
        function GetCellNum(t) return {x = 2, y = 3} end
    )";
};

TEST_F(BuildingDataTest, UnboundCallbacksGiveZeroFootprint) {
    auto* b = engine::SceneObject::Create("B");
    // No script has defined the functions here, so binding finds nothing: the getters fall back to
    // zero and the setter does nothing.
    BuildingData::Instance()->InitLuaCallbacks();
    EXPECT_EQ(BuildingData::Instance()->GetBuildingOriginIndex(b), glm::vec2(0, 0));
    EXPECT_EQ(BuildingData::Instance()->GetBuildingCellNum(b), glm::ivec2(0, 0));
    BuildingData::Instance()->SetBuildingOriginIndex(b, {1, 1});  // ignored
    auto area = GameExUtility::GetFloorArea(b);
    EXPECT_EQ(area.buildingOriginIndex, glm::vec2(0, 0));
    EXPECT_EQ(area.buildingCellNum, glm::ivec2(0, 0));
}

TEST_F(BuildingDataTest, FootprintComesFromTheScripts) {
    Run(kScripts);
    Run("Client.GameEx.BuildingData.Instance:InitLuaCallbacks()");
    auto* b = engine::SceneObject::Create("B");
    auto area = GameExUtility::GetFloorArea(b);
    // The origin keeps its fraction, while the cell count is whole.
    EXPECT_EQ(area.buildingOriginIndex, glm::vec2(3.5f, -2.0f));
    EXPECT_EQ(area.buildingCellNum, glm::ivec2(2, 3));
    env->SetGlobal("b", b);
    EXPECT_EQ(Eval<int>("return Client.GameEx.GameExUtility.GetFloorArea(b).buildingCellNum.y"), 3);
}

TEST_F(BuildingDataTest, AbsentBuildingLogsAndGivesZero) {
    auto area = GameExUtility::GetFloorArea(nullptr);
    EXPECT_EQ(area.buildingCellNum, glm::ivec2(0, 0));
    EXPECT_EQ(log().CountExact("Failed to obtain information."), 1);
    EXPECT_EQ(log().lines.back().type, engine::LogType::Error);
}

TEST_F(BuildingDataTest, SnapsToTheNearestCellHalvesToEven) {
    Run(kScripts);
    BuildingData::Instance()->InitLuaCallbacks();
    // The cell point sits at tile (2.5, 3.5): rounded to (2, 4).
    const glm::vec3 cellPoint = GameExUtility::TilePos2WorldPos({2.5f, 3.5f, 0}) + glm::vec3(0, 0, 3);
    auto* b = Building({1.0f, 1.0f, 5.0f}, cellPoint);
    auto* model = b->FindChild("Model");
    auto* cp = b->FindChild("Editor/CellPoint");
    auto* col = b->FindChild("Editor/Collider");
    const glm::vec3 modelBefore = model->transform().position();
    const glm::vec3 colBefore = col->transform().position();

    BuildingData::Instance()->CorrectPosition_StructuredV3(b);

    EXPECT_EQ(Eval<std::string>("return told[1]"), "Building:2,4");
    const glm::vec3 target = GameExUtility::TilePos2WorldPos({2, 4, 0});
    // The building is put on the target itself, whereas the model and collider shift by the
    // distance the cell point moved. They keep their place relative to the cell point, not to the
    // building's old position.
    const glm::vec3 delta = target - cellPoint;
    EXPECT_NEAR(b->transform().position().x, target.x, 1e-6f);
    EXPECT_NEAR(b->transform().position().y, target.y, 1e-6f);
    EXPECT_EQ(b->transform().position().z, 0.0f);
    EXPECT_NEAR(cp->transform().position().x, target.x, 1e-6f);
    EXPECT_NEAR(cp->transform().position().y, target.y, 1e-6f);
    EXPECT_NEAR(model->transform().position().x, modelBefore.x + delta.x, 1e-5f);
    EXPECT_NEAR(model->transform().position().y, modelBefore.y + delta.y, 1e-5f);
    EXPECT_EQ(model->transform().position().z, 0.0f);
    EXPECT_NEAR(col->transform().position().x, colBefore.x + delta.x, 1e-5f);
    EXPECT_NEAR(col->transform().position().y, colBefore.y + delta.y, 1e-5f);
    EXPECT_EQ(col->transform().position().z, 0.0f);
}

struct RoundCase {
    glm::vec2 tile;
    std::string told;
};

TEST_F(BuildingDataTest, OriginRoundsHalfToEven) {
    Run(kScripts);
    BuildingData::Instance()->InitLuaCallbacks();
    // The cases tell this rule from its neighbours: 2.5 to 2 rules out rounding halves up, -2.5 to
    // -2 rules out rounding them away from zero, and 0.6 to 1 rules out truncation.
    const RoundCase cases[] = {{{2.5f, 3.5f}, "Building:2,4"}, {{-2.5f, 0.4f}, "Building:-2,0"},
                               {{1.5f, -1.5f}, "Building:2,-2"}, {{0.6f, -1.6f}, "Building:1,-2"}};
    int i = 0;
    for (auto& c : cases) {
        auto* b = Building({0, 0, 0}, GameExUtility::TilePos2WorldPos({c.tile.x, c.tile.y, 0}), false);
        BuildingData::Instance()->CorrectPosition_StructuredV3(b);
        // The told table grows over the whole loop and Lua counts from 1, so case n is entry n
        // only if each correction reports exactly once.
        EXPECT_EQ(Eval<std::string>("return told[" + std::to_string(++i) + "]"), c.told);
    }
}

TEST_F(BuildingDataTest, WithoutCellPointNothingMoves) {
    auto* b = engine::SceneObject::Create("Building");
    b->transform().SetPosition({0.3f, 0.2f, 1.0f});
    engine::SceneObject::Create("Model", b);
    // Neither the scripts nor the callbacks are set up here; the missing child must end the call
    // before the building is moved.
    BuildingData::Instance()->CorrectPosition_StructuredV3(b);
    EXPECT_EQ(log().CountExact("未找到子物体CellPoint"), 1);
    EXPECT_EQ(log().lines.back().type, engine::LogType::Warning);
    EXPECT_EQ(b->transform().position(), glm::vec3(0.3f, 0.2f, 1.0f));
}

}  // namespace
